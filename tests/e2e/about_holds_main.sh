#!/usr/bin/env bash
# Under a window manager, opens the About window from the menu and clicks the close box of
# the main window's frame: while About is open the click must be set aside (no exit
# confirmation). After About closes with Enter, the same click must ask to exit, which also
# shows that the click reaches the close box. OK then ends the suite.
# Usage: about_holds_main.sh path/to/horalune
set -euo pipefail
binary="$1"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"
make_work_folder "$binary"
lines=(Undefined "" "" "" Undefined "" "" "" "" "" 00000
    120 120 4245 4470 120 4800 4500 120 1200 2400 3300 5400 600 1500 9000 12000 "")
printf '%s\r\n' "${lines[@]}" >"$work/data.hrl"

start_virtual_display
start_openbox || fail "openbox did not start"

start_suite "$work"
main="$(wait_for_main_window)" || fail "main window did not appear"
focus_window "$main" || fail "the main window did not get the keyboard"

# The last menu's access key opens it; About is its entry, and its own access key chooses it.
xdotool key alt+p
sleep 0.3
xdotool key a
about="$(wait_for_window '^About Horalune$')" || fail "About did not appear"

# The close box is the rightmost button of the frame's title bar.
geometry="$(xwininfo -id "$main")"
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
read -r _ right top _ < <(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
close_x=$((x + width + right - 10))
close_y=$((y - top + top / 2))

xdotool mousemove "$close_x" "$close_y" click 1
sleep 1
visible_window "$exit_confirmation" >/dev/null &&
    fail "the main window's close box asked to exit while About was open"
visible_window '^About Horalune$' >/dev/null || fail "About closed by the click"

focus_window "$about" || fail "About did not get the keyboard"
xdotool key Return
wait_for_window_gone '^About Horalune$' || fail "Enter did not close About"

xdotool mousemove "$close_x" "$close_y" click 1
press_in_box "$exit_confirmation" Return ||
    fail "the close box did not ask to exit after About closed"
expect_clean_exit
echo "1 passed, 0 failed"

#!/usr/bin/env bash
# Under a window manager, opens the About window from the menu and clicks the close box of
# the main window's frame: while About is open the click must be set aside (no exit
# confirmation). After About closes with Enter, the same click must ask to exit, which also
# shows that the click reaches the close box. OK then ends the suite.
# Usage: about_holds_main.sh path/to/horalune
set -euo pipefail
binary="$1"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"
work="$(mktemp -d)"
remove_at_exit "$work"
cp "$binary" "$work/horalune"
lines=(Undefined "" "" "" Undefined "" "" "" "" "" 00000
    120 120 4245 4470 120 4800 4500 120 1200 2400 3300 5400 600 1500 9000 12000 "")
printf '%s\r\n' "${lines[@]}" >"$work/data.hrl"

start_virtual_display
openbox >/dev/null 2>&1 &
stop_at_exit $!
timeout 10 bash -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
    grep -q "window id"; do sleep 0.1; done' || { echo "openbox did not start"; exit 1; }

QT_QPA_PLATFORM=xcb "$work/horalune" >"$work/log" 2>&1 &
app_pid=$!
stop_at_exit "$app_pid"
main="$(wait_for_main_window || true)"
[ -n "$main" ] || { echo "main window did not appear"; cat "$work/log"; exit 1; }
timeout 10 xdotool windowactivate --sync "$main" || { echo "could not activate"; exit 1; }

# The last menu has no access key: open File and step left, round to it; About is its entry.
xdotool key alt+f
sleep 0.3
xdotool key Left Return
about="$(timeout 10 xdotool search --sync --name '^About Horalune$' | head -n 1)" ||
    { echo "About did not appear"; exit 1; }

# The close box is the rightmost button of the frame's title bar.
geometry="$(xwininfo -id "$main")"
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
read -r _ right top _ < <(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
close_x=$((x + width + right - 10))
close_y=$((y - top + top / 2))
confirmation='^Are you sure\?$'

xdotool mousemove "$close_x" "$close_y" click 1
sleep 1
if xdotool search --name "$confirmation" >/dev/null; then
    echo "the main window's close box asked to exit while About was open"
    exit 1
fi
xdotool search --name '^About Horalune$' >/dev/null || { echo "About closed by the click"; exit 1; }

timeout 10 xdotool windowactivate --sync "$about" || { echo "could not activate About"; exit 1; }
xdotool key Return
for _ in $(seq 50); do
    xdotool search --name '^About Horalune$' >/dev/null || break
    sleep 0.1
done
if xdotool search --name '^About Horalune$' >/dev/null; then
    echo "Enter did not close About"
    exit 1
fi

xdotool mousemove "$close_x" "$close_y" click 1
timeout 10 xdotool search --sync --name "$confirmation" >/dev/null ||
    { echo "the close box did not ask to exit after About closed"; exit 1; }
xdotool key Return
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
    echo "the suite did not end after the confirmation"
    exit 1
fi
status=0
wait "$app_pid" || status=$?
if [ "$status" -ne 0 ]; then
    echo "the suite ended with status $status:"
    cat "$work/log"
    exit 1
fi
echo "1 passed, 0 failed"

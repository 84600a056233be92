#!/usr/bin/env bash
# Starts the real executable under a virtual X server with a window manager and a data file
# whose dated alarm falls due 20 seconds after launch, well after the start-up checks have
# run. The window manager maximises the main window, so that its caption carries the running time. Checks
# that the alarm's box appears in its second while the caption's clock goes
# on, then dismisses it, exits with Ctrl+Q and Enter, and checks the exit code and that the
# rewritten data file has the alarm emptied and the alarms window open.
# Usage: alarm_fires.sh path/to/horalune
set -euo pipefail
binary="$1"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"
make_work_folder "$binary"

due=$(($(date +%s) + 20))
message="Stand up and stretch"
lines=("$(date -d "@$due" +%H:%M:%S)" "$(date -d "@$due" +%m-%d-%Y)" "$message" "e2e"
    Undefined "" "" "" "" "" 00000
    120 120 4245 4470 120 4800 1200 1200 1200 2400 3300 5400 600 1500 9000 12000 "")
printf '%s\r\n' "${lines[@]}" >"$work/data.hrl"

start_virtual_display
start_openbox_with_main_maximised || fail "openbox did not start"

start_suite "$work"

# Maximised, the main window shows its long caption from its first tick on.
window="$(wait_for_window '^Horalune(!|  .+)$')" || fail "main window did not appear"

timeout "$e2e_wait_bound" bash -c "until xdotool getwindowname $window | grep -q '^Horalune  .*  [0-9:]\{8\}$'; do
    sleep 0.1; done" || fail "the maximised main window has no long caption"
caption_time() { xdotool getwindowname "$window" | grep -o '[0-9:]\{8\}$'; }

box="$(wait_for_window '^Horalune$')" || fail "the alarm's box did not appear"
shown=$(date +%s)
((shown >= due && shown <= due + 1)) || fail "the box appeared at $shown, the alarm was due at $due"

# The clock goes on behind the open box.
first="$(caption_time)"
sleep 2.2
second="$(caption_time)"
[ "$first" != "$second" ] || fail "the clock stood still at $first while the box was open"

focus_window "$box" || fail "the alarm's box did not get the keyboard"
xdotool key Return
wait_for_window_gone '^Horalune$' || fail "Enter did not close the alarm's box"

confirm_exit "$window"
expect_clean_exit

mapfile -t written < <(tr -d '\r' <"$work/data.hrl")
[ "${written[0]}|${written[1]}|${written[2]}|${written[3]}" = "Undefined|||" ] ||
    fail "the dated alarm was not emptied: ${written[*]:0:4}"
[ "${written[10]}" = 00100 ] || fail "the alarms window was not written as open: ${written[10]}"
echo "1 passed, 0 failed"

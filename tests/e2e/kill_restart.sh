#!/usr/bin/env bash
# The desk survives a kill: with the notes window open from the start, types into the notes,
# opens the calculator and sets the dated alarm in the add-alarm dialog, all with the keyboard,
# waits until the suite has written the data file by itself, kills it with SIGKILL and starts
# it again. The confirmed exit of the second run must write the notes, the alarm and the open
# windows back: the second run read them and reopened the windows.
# Usage: kill_restart.sh path/to/horalune
set -euo pipefail
binary="$1"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"
make_work_folder "$binary"

lines=(Undefined "" "" "" Undefined "" "" "" "" "" 10000
    120 120 4245 4470 120 4800 4500 120 1200 2400 3300 5400 600 1500 9000 12000 "first note")
printf '%s\r\n' "${lines[@]}" >"$work/data.hrl"

# Whether the data file holds the run's changes: the dated alarm in lines 1 and 2, the
# notes, calculator and alarms windows open in line 11, the typed text in the notes.
holds_the_changes() {
    local written
    mapfile -t written < <(tr -d '\r' <"$work/data.hrl")
    [ "${written[0]}" = "23:59:00" ] && [ "${written[1]}" = "12-31-2099" ] &&
        [ "${written[10]}" = "11100" ] && [ "${written[27]}" = "first note, typed later" ]
}

start_virtual_display
start_suite "$work"
window="$(wait_for_main_window)" || fail "main window did not appear"
focus_window "$window" || fail "the main window did not get the keyboard"
# The notes window is the active child and its box has the keyboard.
xdotool key --delay 50 ctrl+End
xdotool type --delay 30 ", typed later"
xdotool key --delay 50 ctrl+l ctrl+a
# The alarms window gives the keyboard to Add/Replace; the dialog opens on the dated alarm.
xdotool key --delay 100 space
sleep 0.5
xdotool key --delay 50 Tab
xdotool type --delay 30 "23:59:00"
xdotool key --delay 50 Tab
xdotool type --delay 30 "12-31-2099"
xdotool key --delay 50 Return
changed=$SECONDS
wait_until 30 holds_the_changes || {
    tr -d '\r' <"$work/data.hrl" | head -n 11
    fail "the data file was not written with the changes while the suite ran"
}
echo "written by itself about $((SECONDS - changed)) s after the last change"
kill -KILL "$app_pid"
wait "$app_pid" 2>/dev/null || true
holds_the_changes || fail "the data file changed at the kill"

start_suite "$work"
window="$(wait_for_main_window)" || fail "main window did not appear after the kill"
confirm_exit "$window"
expect_clean_exit
holds_the_changes || {
    tr -d '\r' <"$work/data.hrl" | head -n 11
    fail "the run after the kill did not bring the changes back"
}
echo "1 passed, 0 failed"

#!/usr/bin/env bash
# Runs the real executable natively on a Wayland compositor: weston, drawing into a window of
# the virtual X server. The main window was last at Top 3007.5, Left 6011 twips, which no
# pixel position gives back; the compositor places it where it likes and tells the suite
# nothing of it. Waits for the main window to take the keyboard, exits with Ctrl+Q and Enter
# (sent to weston's window, which hands them to the suite), and checks the exit status and the
# rewritten file: every line as it was read, Top and Left kept as read, the size back as it
# was applied.
# Usage: wayland_session.sh path/to/horalune
set -euo pipefail
binary="$1"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"
make_work_folder "$binary"

lines=(Undefined "" "" "" Undefined "" "" "" "" "" 00000
    120 120 4245 4470 120 4800 4500 120 1200 2400 3300 5400 3007.5 6011 6000 9000 "notes")
printf '%s\r\n' "${lines[@]}" >"$work/data.hrl"
cp "$work/data.hrl" "$work/expected.hrl"

start_virtual_display
start_weston || fail "weston did not start"

start_suite "$work"
wait_for_wayland_focus 'Horalune!' "$work/log" || fail "the main window did not get the keyboard"
xdotool key ctrl+q
wait_for_wayland_focus 'Are you sure?' "$work/log" ||
    fail "the exit confirmation did not appear or get the keyboard"
xdotool key Return
expect_clean_exit
expect_no_faults_in "$work/log"

expect_data_file "$work/expected.hrl" "$work/data.hrl"
echo "1 passed, 0 failed"

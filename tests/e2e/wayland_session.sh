#!/usr/bin/env bash
# Runs the real executable natively on a Wayland compositor: weston, drawing into a window of
# the virtual X server. The main window was last at Top 3007.5, Left 6011 twips, which no
# pixel position gives back; the compositor places it where it likes and tells the suite
# nothing of it. Waits for the main window to take the keyboard, opens the calculator with
# Ctrl+L and waits for the suite to write the desk by itself, with Top and Left kept as read;
# then exits with Ctrl+Q and Enter (all keys sent to weston's window, which hands them to the
# suite), and checks the exit status and the rewritten file: every line as it was read but the
# calculator's open flag, Top and Left kept as read, the size back as it was applied.
# Usage: wayland_session.sh path/to/horalune
set -euo pipefail
binary="$1"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"
make_work_folder "$binary"

lines=(Undefined "" "" "" Undefined "" "" "" "" "" 00000
    120 120 4245 4470 120 4800 4500 120 1200 2400 3300 5400 3007.5 6011 6000 9000 "notes")
printf '%s\r\n' "${lines[@]}" >"$work/data.hrl"
lines[10]=01000
printf '%s\r\n' "${lines[@]}" >"$work/expected.hrl"

# Whether the suite has written the desk with the calculator open.
written_with_calculator() {
    local written
    mapfile -t written < <(tr -d '\r' <"$work/data.hrl")
    [ "${written[10]}" = "01000" ]
}

start_virtual_display
start_weston || fail "weston did not start"

start_suite "$work"
wait_for_wayland_focus 'Horalune!' "$work/log" || fail "the main window did not get the keyboard"
xdotool key ctrl+l
wait_until 30 written_with_calculator ||
    fail "the data file was not written with the calculator open while the suite ran"
mapfile -t written < <(tr -d '\r' <"$work/data.hrl")
[ "${written[23]} ${written[24]}" = "3007.5 6011" ] ||
    fail "the write while the suite ran put Top and Left at ${written[23]} ${written[24]}"
xdotool key ctrl+q
wait_for_wayland_focus 'Are you sure?' "$work/log" ||
    fail "the exit confirmation did not appear or get the keyboard"
xdotool key Return
expect_clean_exit
expect_no_faults_in "$work/log"

expect_data_file "$work/expected.hrl" "$work/data.hrl"
echo "1 passed, 0 failed"

#!/usr/bin/env bash
# Starts the real executable under a virtual X server with a known data file beside it,
# waits for the main window, exits with Ctrl+Q and Enter, and checks the rewritten file.
# With a second argument "openbox" a window manager frames the windows, and the saved
# placements must still come back unchanged.
# Usage: exit_roundtrip.sh path/to/horalune [openbox]
set -euo pipefail
binary="$1"
window_manager="${2:-}"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"
make_work_folder "$binary"

# Lines 16 and 17 belong to the calculator, which stays closed: its layout line is written
# back as it was read, its 16-bit line in normal form. Every other line comes back as is.
lines=(Undefined "" "" "" Undefined "" "" "" "carried nine" "" 10000
    120 120 4245 4470 0120 04800 4500 120 1200 2400 3300 5400 600 1500 9000 12000
    "first note" "second note")
expected=("${lines[@]}")
expected[16]=4800
printf '%s\r\n' "${lines[@]}" >"$work/data.hrl"
printf '%s\r\n' "${expected[@]}" >"$work/expected.hrl"

start_virtual_display
if [ "$window_manager" = openbox ]; then
    start_openbox || fail "openbox did not start"
fi

start_suite "$work"
window="$(wait_for_main_window)" || fail "main window did not appear"
confirm_exit "$window"
expect_clean_exit
expect_no_faults_in "$work/log"

expect_data_file "$work/expected.hrl" "$work/data.hrl"
echo "1 passed, 0 failed"

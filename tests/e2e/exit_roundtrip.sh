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
work="$(mktemp -d)"
remove_at_exit "$work"

cp "$binary" "$work/horalune"

# Lines 16 and 17 belong to the calculator, which stays closed: its layout line is written
# back as it was read, its 16-bit line in normal form. Every other line comes back as is.
lines=(Undefined "" "" "" Undefined "" "" "" "carried nine" "" 10000
    120 120 4245 4470 0120 04800 4500 120 1200 2400 3300 5400 600 1500 9000 12000
    "first note" "second note")
expected=("${lines[@]}")
expected[16]=4800
printf '%s\r\n' "${lines[@]}" >"$work/data.hrl"
printf '%s\r\n' "${expected[@]}" >"$work/expected.hrl"

fail() {
    echo "$1"
    cat "$work/log" 2>/dev/null || true
    exit 1
}

start_virtual_display
if [ "$window_manager" = openbox ]; then
    start_openbox || fail "openbox did not start"
fi

QT_QPA_PLATFORM=xcb "$work/horalune" >"$work/log" 2>&1 &
app_pid=$!
stop_at_exit "$app_pid"

window="$(wait_for_main_window)" || fail "main window did not appear"
focus_window "$window" || fail "the main window did not get the keyboard"
xdotool key ctrl+q
press_in_box '^Are you sure\?$' Return || fail "exit confirmation did not appear or take the keyboard"
wait_for_exit "$app_pid" || fail "the suite did not end after the confirmation"
# A sanitizer report, a crash or a leak found at exit shows in the exit status; a report
# that lets the process go on, and a toolkit warning about a fault in the suite's own use
# of it, only in what it printed.
status=0
wait "$app_pid" || status=$?
[ "$status" -eq 0 ] || fail "the suite ended with status $status:"
faults='(AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:|'
faults+='ASSERT|QObject::|QObject: |QWidget::|QLayout|QPainter::|QMetaObject::|QBasicTimer|'
faults+='QIODevice::|QFile::|QSaveFile|QSqlDatabase)'
grep -Eq "$faults" "$work/log" && fail "the suite reported a fault:"

if ! cmp -s "$work/expected.hrl" "$work/data.hrl"; then
    echo "data file differs from what was expected:"
    diff <(cat -A "$work/expected.hrl") <(cat -A "$work/data.hrl") || true
    exit 1
fi
echo "1 passed, 0 failed"

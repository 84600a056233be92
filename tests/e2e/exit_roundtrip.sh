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

start_virtual_display
wm_pid=""

if [ "$window_manager" = openbox ]; then
    openbox >/dev/null 2>&1 &
    wm_pid=$!
    stop_at_exit "$wm_pid"
    timeout 10 bash -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
        grep -q "window id"; do sleep 0.1; done' || { echo "openbox did not start"; exit 1; }
fi

QT_QPA_PLATFORM=xcb "$work/horalune" >"$work/log" 2>&1 &
app_pid=$!
stop_at_exit "$app_pid"

window="$(wait_for_main_window || true)"
[ -n "$window" ] || { echo "main window did not appear"; cat "$work/log"; exit 1; }
if [ -n "$wm_pid" ]; then
    timeout 10 xdotool windowactivate --sync "$window" || { echo "could not activate"; exit 1; }
else
    timeout 10 xdotool windowfocus --sync "$window" || { echo "could not focus"; exit 1; }
fi
xdotool key ctrl+q
box="$(timeout 10 xdotool search --sync --name '^Are you sure\?$' | head -n 1 || true)"
[ -n "$box" ] || { echo "exit confirmation did not appear"; exit 1; }
# The box can appear before it has the keyboard; Return must reach it, not the main window.
if [ -n "$wm_pid" ]; then
    timeout 10 xdotool windowactivate --sync "$box" || { echo "could not activate box"; exit 1; }
else
    timeout 10 xdotool windowfocus --sync "$box" || { echo "could not focus box"; exit 1; }
fi
xdotool key Return

for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
    echo "the suite did not end after the confirmation"
    exit 1
fi
# A sanitizer report, a crash or a leak found at exit shows in the exit status; a report
# that lets the process go on, and a toolkit warning about a fault in the suite's own use
# of it, only in what it printed.
status=0
wait "$app_pid" || status=$?
if [ "$status" -ne 0 ]; then
    echo "the suite ended with status $status:"
    cat "$work/log"
    exit 1
fi
faults='(AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:|'
faults+='ASSERT|QObject::|QObject: |QWidget::|QLayout|QPainter::|QMetaObject::|QBasicTimer|'
faults+='QIODevice::|QFile::|QSaveFile|QSqlDatabase)'
if grep -Eq "$faults" "$work/log"; then
    echo "the suite reported a fault:"
    cat "$work/log"
    exit 1
fi

if ! cmp -s "$work/expected.hrl" "$work/data.hrl"; then
    echo "data file differs from what was expected:"
    diff <(cat -A "$work/expected.hrl") <(cat -A "$work/data.hrl") || true
    exit 1
fi
echo "1 passed, 0 failed"

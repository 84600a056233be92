#!/usr/bin/env bash
# The suite as a screen reader meets it: with the toolkit's accessibility on, a D-Bus session
# of its own and the accessibility bus it starts, reads and edits the notes text and works
# the calculator through AT-SPI (screenreader.py), hearing the changes as they come.
# Usage: screen_reader.sh path/to/horalune
set -euo pipefail
if [ -z "${HORALUNE_READER_SESSION:-}" ]; then
    HORALUNE_READER_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
binary="$1"
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/../../scripts/virtual-display.sh"
make_work_folder "$binary"

# The notes and the calculator open; the notes hold two lines, one with a non-ASCII letter.
printf '%s\r\n' Undefined "" "" "" Undefined "" "" "" "" "" 11000 \
    120 120 4245 4470 120 4800 4500 120 1200 2400 3300 5400 600 1500 9000 12000 \
    "first line" "zweite Zeile é" >"$work/data.hrl"

start_virtual_display
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_suite "$work"
window="$(wait_for_main_window)" || fail "main window did not appear"
focus_window "$window" || fail "the main window did not get the keyboard"
# Debian's own Python, which the client is installed for, whatever else is on the path.
/usr/bin/python3 "$here/screenreader.py" || fail "a screen reader read the suite wrong"
confirm_exit "$window"
expect_clean_exit
echo "1 passed, 0 failed"

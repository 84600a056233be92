#!/usr/bin/env bash
# Lists, in File > Open's dialog, a folder holding a file without an extension on which
# another process holds a write lease: any open of that file waits until the holder lets go,
# up to the kernel's lease-break time (45 seconds by default). Checks that the main window's
# clock goes on meanwhile, so the dialog never opens the files it lists on the user-interface
# thread, then cancels the dialog and exits. The window manager maximises the main window so
# that its caption carries the running time.
# Usage: file_dialog_lease.sh path/to/horalune
set -euo pipefail
binary="$1"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"
make_work_folder "$binary"

# No notes, so that Open asks nothing before its dialog.
lines=(Undefined "" "" "" Undefined "" "" "" "" "" 10000
    120 120 4245 4470 120 4800 4500 120 1200 2400 3300 5400 600 1500 9000 12000 "")
printf '%s\r\n' "${lines[@]}" >"$work/data.hrl"

folder="$work/leased folder"
mkdir "$folder"
printf 'not for reading\n' >"$folder/notes-without-extension"
printf 'plain words\r\n' >"$folder/beside.txt"

# F_SETLEASE is 1024 on Linux; the holder ignores the signal that asks it to let go.
perl -e 'use Fcntl; $SIG{IO} = "IGNORE"; open(my $file, "<", $ARGV[0]) or die "open: $!";
    fcntl($file, 1024, F_WRLCK) or die "lease: $!"; $| = 1; print "held\n"; sleep 600' \
    "$folder/notes-without-extension" >"$work/lease" 2>&1 &
stop_at_exit $!
wait_until 10 grep -qs '^held$' "$work/lease" || fail "no lease: $(cat "$work/lease")"

start_virtual_display
start_openbox_with_main_maximised || fail "openbox did not start"
start_suite "$work"
window="$(wait_for_window '^Horalune(!|  .+)$')" || fail "main window did not appear"
wait_until "$e2e_wait_bound" bash -c "xdotool getwindowname $window | grep -q '  [0-9:]\{8\}$'" ||
    fail "the maximised main window has no long caption"
caption_time() { xdotool getwindowname "$window" | grep -o '[0-9:]\{8\}$'; }

focus_window "$window" || fail "the main window did not get the keyboard"
xdotool key alt+f Return
dialog="$(wait_for_window '^Open$')" || fail "File > Open did not show the file dialog"
focus_window "$dialog" || fail "the file dialog did not get the keyboard"
# The folder, then all files in it: the name box lists what the typed folder holds, and
# the list the leased file beside the text file.
xdotool type --delay 20 "$folder/"
xdotool key Return
xdotool key Tab End

# The clock must move on every second or so while the dialog lists the folder.
last="$(caption_time)"
for _ in 1 2 3 4 5; do
    sleep 1.2
    now="$(caption_time)"
    [ "$now" != "$last" ] || fail "the clock stood still at $now while the dialog listed the folder"
    last="$now"
done

focus_window "$dialog" || fail "the file dialog did not get the keyboard"
xdotool key Escape
wait_for_window_gone '^Open$' || fail "Escape did not close the file dialog"
confirm_exit "$window"
expect_clean_exit
echo "1 passed, 0 failed"

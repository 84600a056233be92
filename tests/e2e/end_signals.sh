#!/usr/bin/env bash
# A shutdown, the end of a terminal or Ctrl+C: SIGTERM, SIGHUP and SIGINT each make the suite
# write the desk as a confirmed exit does and end with status 0. One run per row: the notes
# window is opened and typed into, or an address book record edited and left in the window,
# and the signal follows at once, before a write as the user goes could come. The last row
# ends with a confirmed exit instead, which must save the record too. A signal that comes
# while the suite asks whether to start over an unreadable data file ends it without a write,
# and one whose write fails ends it with status 1 and the failure printed.
# Usage: end_signals.sh path/to/horalune path/to/horalune-newdatabase
set -euo pipefail
binary="$1"
newdatabase="$2"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"
make_work_folder "$binary"
start_virtual_display

book="$work/database.mdb"
names() { sqlite3 "$book" 'SELECT "Last Name" FROM "Database" ORDER BY rowid' | tr '\n' ' '; }

# Starts the suite over a data file whose open-windows flags are given.
start_with_flags() {
    local lines=(Undefined "" "" "" Undefined "" "" "" "" "" "$1"
        120 120 4245 4470 120 4800 4500 120 120 120 3300 5400 600 1500 9000 12000 "first note")
    rm -rf "$work/data.hrl"
    printf '%s\r\n' "${lines[@]}" >"$work/data.hrl"
    rm -f "$book"
    "$newdatabase" "$book"
    sqlite3 "$book" "INSERT INTO \"Database\" (\"Last Name\") VALUES ('Baker'), ('Clark');"
    start_suite "$work"
    window="$(wait_for_main_window)" || fail "main window did not appear"
    focus_window "$window" || fail "the main window did not get the keyboard"
}

# Ends the run as the row says; the suite must end by itself with status 0.
end_run() {
    local how="$1" status=0
    if [ "$how" = exit ]; then
        confirm_exit "$window"
    else
        kill "-$how" "$app_pid"
    fi
    wait_for_exit "$app_pid" || fail "SIG$how did not end the suite"
    wait "$app_pid" || status=$?
    ((status == 0)) || fail "the suite ended on $how with status $status"
}

run=0
while read -r how edit; do
    run=$((run + 1))
    case "$edit" in
    notes)
        start_with_flags 00000
        xdotool key --delay 50 ctrl+n ctrl+End
        xdotool type --delay 30 ", before the signal"
        # The keys reach the box before the signal; a write as the user goes would wait
        # seconds longer.
        sleep 1
        end_run "$how"
        mapfile -t written < <(tr -d '\r' <"$work/data.hrl")
        [ "${written[10]}" = 10000 ] || fail "$how: open windows ${written[10]}, not 10000"
        [ "${written[27]}" = "first note, before the signal" ] ||
            fail "$how: notes '${written[27]}'"
        ;;
    address)
        # The address book opens on Baker with the keyboard in the "Last Name" box.
        start_with_flags 00001
        sleep 1
        xdotool key --delay 50 End
        xdotool type --delay 30 "ley"
        sleep 1
        end_run "$how"
        [ "$(names)" = "Bakerley Clark " ] || fail "$how: the address book holds $(names)"
        ;;
    unwritable)
        # The data file's place taken by a folder after the start: the write on the signal
        # fails, which the suite prints and its exit status says.
        start_with_flags 00000
        rm "$work/data.hrl"
        mkdir "$work/data.hrl"
        kill "-$how" "$app_pid"
        wait_for_exit "$app_pid" || fail "SIG$how did not end the suite"
        status=0
        wait "$app_pid" || status=$?
        ((status == 1)) || fail "$how: a failed write ended with status $status, not 1"
        grep -q "^Horalune: .*data.hrl" "$work/log" ||
            fail "$how: the failed write was not printed: $(cat "$work/log")"
        echo "$how with the data file unwritable: told, status 1"
        continue
        ;;
    question)
        # A data file over the size the suite reads (sparse, so it costs no disk): its error
        # box, then the question whether to start anyway, which the signal interrupts.
        rm -rf "$work/data.hrl"
        truncate -s 300M "$work/data.hrl"
        start_suite "$work"
        press_in_box '^Error [0-9]+$' Return || fail "$how: no error box for the data file"
        wait_for_window '^Horalune$' >/dev/null || fail "$how: the start question did not come"
        end_run "$how"
        [ "$(stat -c %s "$work/data.hrl")" = $((300 << 20)) ] ||
            fail "$how: the data file was replaced under the start question"
        ;;
    esac
    echo "$how with $edit: kept, status 0"
done <<'ROWS'
TERM question
TERM unwritable
TERM notes
HUP notes
INT notes
TERM address
exit address
ROWS
echo "$run passed, 0 failed"

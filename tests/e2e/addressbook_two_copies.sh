#!/usr/bin/env bash
# Two running copies of the suite on one address book: what one adds, the other sees after
# reopening its address book window, and neither fails while another writer holds the file.
# A copy of the suite holds the write lock only for the milliseconds of one statement, so
# sqlite3 stands in for a long writer to make the wait certain. Each copy's address book
# opens at start (open-windows flags 00001) and is worked with the keyboard; the records are
# checked in the file with sqlite3, and what a window shows is read by copying its
# "Last Name" box to the clipboard.
# Usage: addressbook_two_copies.sh path/to/horalune path/to/horalune-newdatabase
set -euo pipefail
binary="$1"
newdatabase="$2"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"
work="$(mktemp -d)"
remove_at_exit "$work"
export QT_QPA_PLATFORM=xcb

cp "$binary" "$work/horalune"
book="$work/database.mdb"
"$newdatabase" "$book"
sqlite3 "$book" "INSERT INTO \"Database\" (\"Last Name\", \"City\") VALUES
    ('Baker', 'Leeds'), ('Clark', 'York'), ('Dalton', 'Hull');"
lines=(Undefined "" "" "" Undefined "" "" "" "" "" 00001
    120 120 4245 4470 120 4800 4500 120 120 120 3300 5400 0 0 9000 12000 "")
printf '%s\r\n' "${lines[@]}" >"$work/data.hrl"

fail() {
    echo "FAIL: $*"
    for log in "$work"/log.*; do echo "--- $log"; cat "$log"; done
    exit 1
}
names() { sqlite3 "$book" 'SELECT "Last Name" FROM "Database" ORDER BY rowid' | tr '\n' ' '; }

start_virtual_display

declare -A window
declare -A pid
for copy in A B; do
    "$work/horalune" >"$work/log.$copy" 2>&1 &
    pid[$copy]=$!
    stop_at_exit "${pid[$copy]}"
    timeout 20 xdotool search --all --sync --onlyvisible --pid "${pid[$copy]}" --name '^Horalune!$' \
        >/dev/null || fail "copy $copy did not show its main window"
done
# The windows settle (the splash window goes) before their ids are taken.
sleep 2
for copy in A B; do
    window[$copy]="$(xdotool search --all --onlyvisible --pid "${pid[$copy]}" --name '^Horalune!$' |
        tail -n 1)"
done

# Keys go to the main window of one copy; its active child is the address book.
keys() {
    local copy="$1"
    shift
    timeout 10 xdotool windowfocus --sync "${window[$copy]}" || fail "could not focus copy $copy"
    xdotool key --delay 50 "$@"
}
type_text() {
    timeout 10 xdotool windowfocus --sync "${window[$1]}" || fail "could not focus copy $1"
    xdotool type --delay 30 "$2"
}
# The address book's error message is a box titled "Horalune" that stands over a main
# window (the splash window has the same title but does not).
no_error_box() {
    local box copy owner
    for box in $(xdotool search --onlyvisible --name '^Horalune$' 2>/dev/null || true); do
        owner="$(xprop -id "$box" WM_TRANSIENT_FOR 2>/dev/null | grep -o '0x[0-9a-f]*' || true)"
        for copy in A B; do
            if [ "$owner" = "$(printf '0x%x' "${window[$copy]}")" ]; then
                fail "copy $copy showed an error box: $1"
            fi
        done
    done
}
# What the focused "Last Name" box of a copy shows. (Ctrl+A is a View menu shortcut.)
read_last_name() {
    keys "$1" Home shift+End ctrl+c
    sleep 0.3
    shown="$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)"
}
# The window's buttons, reached from the "Last Name" box by the tab order: eight boxes, then
# Add, Delete, Update and Close.
press_from_last_name() {
    local copy="$1" tabs="$2"
    keys "$copy" $(printf 'Tab %.0s' $(seq "$tabs")) space
}
add_record() {
    press_from_last_name "$1" 8
    type_text "$1" "$2"
    press_from_last_name "$1" 10
}
reopen() {
    press_from_last_name "$1" 11
    sleep 0.3
    keys "$1" ctrl+d
    sleep 1
}

no_error_box "at start"
read_last_name B
[ "$shown" = Baker ] || fail "copy B does not show the first record at start: '$shown'"

# Copy A adds a record that sorts first.
add_record A Aaberg
sleep 0.5
no_error_box "after copy A added a record"
[ "$(names)" = "Baker Clark Dalton Aaberg " ] || fail "copy A did not write its record: $(names)"

# Copy B sees it once its window is opened afresh.
reopen B
read_last_name B
[ "$shown" = Aaberg ] || fail "copy B does not see copy A's record: '$shown' names: $(names)"

# Another writer holds the file's write lock for two seconds; copy B's Update waits for it.
printf 'BEGIN IMMEDIATE;\nINSERT INTO "Database" ("Last Name") VALUES (%s);\n.shell sleep 2\nCOMMIT;\n' \
    "'Held'" | sqlite3 "$book" &
holder=$!
sleep 0.5
add_record B Zeller
wait "$holder" || fail "the lock holder failed"
sleep 1
no_error_box "while another writer held the lock"
[ "$(names)" = "Baker Clark Dalton Aaberg Held Zeller " ] ||
    fail "copy B's record was not written after the wait: $(names)"

# Copy A, reopened, sees all and deletes its first record.
keys A shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab \
    shift+Tab shift+Tab
reopen A
read_last_name A
[ "$shown" = Aaberg ] || fail "copy A does not show the first record: '$shown'"
press_from_last_name A 9
sleep 0.5
[ "$(names)" = "Baker Clark Dalton Held Zeller " ] || fail "copy A's delete was not written: $(names)"
no_error_box "at the end"
echo "1 passed, 0 failed"

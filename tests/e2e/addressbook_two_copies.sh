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
make_work_folder "$binary"

book="$work/database.mdb"
"$newdatabase" "$book"
sqlite3 "$book" "INSERT INTO \"Database\" (\"Last Name\", \"City\") VALUES
    ('Baker', 'Leeds'), ('Clark', 'York'), ('Dalton', 'Hull');"
lines=(Undefined "" "" "" Undefined "" "" "" "" "" 00001
    120 120 4245 4470 120 4800 4500 120 120 120 3300 5400 0 0 9000 12000 "")
printf '%s\r\n' "${lines[@]}" >"$work/data.hrl"

names() { sqlite3 "$book" 'SELECT "Last Name" FROM "Database" ORDER BY rowid' | tr '\n' ' '; }
names_are() { [ "$(names)" = "$1" ]; }

start_virtual_display

declare -A window
declare -A pid
for copy in A B; do
    start_suite "$work" "$work/log.$copy"
    pid[$copy]=$app_pid
    window[$copy]="$(wait_for_main_window "" "${pid[$copy]}")" ||
        fail "copy $copy did not show its main window"
done

# Keys go to the main window of one copy; its active child is the address book.
keys() {
    local copy="$1"
    shift
    focus_window "${window[$copy]}" || fail "could not focus copy $copy"
    xdotool key --delay 50 "$@"
}
type_text() {
    focus_window "${window[$1]}" || fail "could not focus copy $1"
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
# Waits until the focused "Last Name" box of a copy shows the name, read by copying the box
# to the clipboard (Ctrl+A is a View menu shortcut); a window opened afresh loads its record
# only once it stands on the screen. Fails with the message and what the box showed last.
expect_last_name() {
    local copy="$1" name="$2" deadline=$((SECONDS + e2e_wait_bound)) shown=""
    until [ "$shown" = "$name" ]; do
        ((SECONDS < deadline)) || fail "$3: '$shown' names: $(names)"
        keys "$copy" Home shift+End ctrl+c
        sleep 0.1
        shown="$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)"
    done
}
# Waits until the file holds the names, in the order of their rows.
expect_names() {
    wait_until "$e2e_wait_bound" names_are "$1" || fail "$2: $(names)"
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
# Closes the copy's address book window and opens it afresh; the keys reach the main window
# in order, so the new window is made after the old one has gone.
reopen() {
    press_from_last_name "$1" 11
    keys "$1" ctrl+d
}

no_error_box "at start"
expect_last_name B Baker "copy B does not show the first record at start"

# Copy A adds a record that sorts first.
add_record A Aaberg
expect_names "Baker Clark Dalton Aaberg " "copy A did not write its record"
no_error_box "after copy A added a record"

# Copy B sees it once its window is opened afresh.
reopen B
expect_last_name B Aaberg "copy B does not see copy A's record"

# Another writer holds the file's write lock for two seconds; copy B's Update waits for it.
locked="$work/locked"
printf 'BEGIN IMMEDIATE;\nINSERT INTO "Database" ("Last Name") VALUES (%s);\n.shell touch %s\n.shell sleep 2\nCOMMIT;\n' \
    "'Held'" "$locked" | sqlite3 "$book" &
holder=$!
wait_until "$e2e_wait_bound" test -e "$locked" || fail "the lock holder did not take the lock"
add_record B Zeller
wait "$holder" || fail "the lock holder failed"
expect_names "Baker Clark Dalton Aaberg Held Zeller " "copy B's record was not written after the wait"
no_error_box "while another writer held the lock"

# Copy A, reopened, sees all and deletes its first record.
keys A shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab \
    shift+Tab shift+Tab
reopen A
expect_last_name A Aaberg "copy A does not show the first record"
press_from_last_name A 9
expect_names "Baker Clark Dalton Held Zeller " "copy A's delete was not written"
no_error_box "at the end"
echo "1 passed, 0 failed"

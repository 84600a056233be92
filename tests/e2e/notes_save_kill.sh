#!/usr/bin/env bash
# Kills the suite with SIGKILL at random moments while File > Save writes a notes text of
# tens of megabytes over an older file, trial after trial, and checks after each kill that
# the file is the old one or the new one, whole. The suite starts with the text in its data
# file and the notes window open; the file dialog, which opens in the suite's working folder,
# is given the file's name, and its question whether to replace the file is answered Yes.
# Usage: notes_save_kill.sh path/to/horalune [seconds of trials, default 25]
set -euo pipefail
binary="$1"
budget="${2:-25}"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"
make_work_folder "$binary"
cd "$work"

# Line 11 opens the notes window; lines 28 on are its text, and Save writes that text and one
# CR LF, which is those lines as they stand. The old file differs from the new one in its
# first line only, and every line from every other, so a block written twice or out of place
# cannot pass for a whole file.
fixed=(Undefined "" "" "" Undefined "" "" "" "" "" 10000
    120 120 4245 4470 120 4800 4500 120 1200 2400 3300 5400 600 1500 9000 12000)
seq 1 420000 | sed 's/.*/note & – the quick brown fox jumps over the lazy dog\r/' >"$work/new.txt"
{
    printf '%s\r\n' "${fixed[@]}"
    cat "$work/new.txt"
} >"$work/data.hrl"
sed '1s/^note 1 /note 0 /' "$work/new.txt" >"$work/old.txt"
cmp -s "$work/old.txt" "$work/new.txt" && { echo "old and new files must differ"; exit 1; }
echo "notes text of $(($(stat -c %s "$work/new.txt") / 1048576)) MiB"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
partials() { find "$work" -maxdepth 1 -name '.notes.txt.horalune-partial-*' | wc -l; }
# Each trial starts with no temporary file beside notes.txt, so one there is the save's.
writing() { (($(partials) > 0)); }

end_suite() {
    kill -KILL "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
}

# Starts the suite with the old notes.txt beside it and saves the notes over it.
start_and_save() {
    cp "$work/old.txt" "$work/notes.txt"
    start_suite "$work"
    local window
    window="$(wait_for_main_window "" "$app_pid")" || fail "main window did not appear"
    focus_window "$window" || fail "the main window did not get the keyboard"
    xdotool key alt+f s
    window="$(wait_for_window '^Save As$')" || fail "File > Save did not show the file dialog"
    focus_window "$window" || fail "the file dialog did not get the keyboard"
    xdotool type notes.txt
    xdotool key Return
    # notes.txt is there, so the dialog asks first under its own title; Y answers Yes.
    local box
    box="$(wait_for_confirmation "$window")" || fail "the dialog did not ask to replace notes.txt"
    focus_window "$box" || fail "the confirmation did not get the keyboard"
    xdotool key y
}

# Waits for a window titled as the file dialog given, other than the dialog itself, and
# prints its id.
wait_for_confirmation() {
    local deadline=$((SECONDS + e2e_wait_bound)) id
    while ((SECONDS < deadline)); do
        id="$(xdotool search --onlyvisible --name '^Save As$' 2>/dev/null | grep -vx "$1" |
            head -n 1)" || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Polls often, so that the kills find the save where the measured span says it is.
wait_for_write() {
    local deadline=$((SECONDS + e2e_wait_bound))
    until writing; do
        kill -0 "$app_pid" 2>/dev/null || fail "the suite ended before its save began"
        ((SECONDS < deadline)) || fail "no save began after the file dialog"
        sleep 0.001
    done
}

wait_for_write_end() {
    local deadline=$((SECONDS + e2e_wait_bound))
    while writing; do
        ((SECONDS < deadline)) || fail "the save did not end"
        sleep 0.001
    done
}

start_virtual_display

# One undisturbed save first: it must write the new file, and it tells how long the write
# lasts from its temporary file's creation to the rename, the span the kills aim at.
start_and_save
wait_for_write
began=$(now_ms)
wait_for_write_end
span=$(($(now_ms) - began + 1))
cmp -s "$work/new.txt" "$work/notes.txt" || fail "an undisturbed save did not write the new file"
end_suite
echo "an undisturbed save lasts about ${span} ms"

trials=0 old=0 new=0 damaged=0 left=0
started=$SECONDS
while ((SECONDS - started < budget)); do
    delay=$((RANDOM % (span + 1)))
    start_and_save
    wait_for_write
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    end_suite
    trials=$((trials + 1))
    if cmp -s "$work/old.txt" "$work/notes.txt"; then
        old=$((old + 1)) outcome=old
    elif cmp -s "$work/new.txt" "$work/notes.txt"; then
        new=$((new + 1)) outcome=new
    else
        damaged=$((damaged + 1))
        outcome="DAMAGED, $(stat -c %s "$work/notes.txt") bytes"
    fi
    echo "killed $delay ms into the save: notes.txt $outcome"
    left=$((left + $(partials)))
    find "$work" -maxdepth 1 -name '.notes.txt.horalune-partial-*' -delete
done

echo "$trials trials, killed 0 to $span ms into the save: $((old + new)) intact" \
    "($old old, $new new), $damaged damaged; $left temporary files left by killed saves"
((damaged == 0)) || exit 1

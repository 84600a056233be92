#!/usr/bin/env bash
# Kills the suite with SIGKILL at random moments while it writes a data file carrying tens of
# megabytes of notes, trial after trial, and checks after each kill that "data.hrl" is the
# old file or the new one, whole. The write is the exit's, after a confirmed exit, or with
# "background" the one the suite makes by itself within seconds of a change (here the
# calculator opened with Ctrl+L). Then ages the temporary files that the killed writes left
# past a minute, starts the suite once more and checks that none is left.
# A start takes seconds (the splash window alone two), so three desks, each with its own
# virtual display, run trials side by side.
# Usage: exit_kill.sh path/to/horalune [seconds of trials, default 35] [exit|background]
set -euo pipefail
binary="$1"
budget="${2:-35}"
mode="${3:-exit}"
desks=3
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"
make_work_folder

# The old file differs from what the suite writes back in one line: 17 is a 16-bit integer,
# written in normal form. Every notes line differs from the others, so a block written twice
# or out of place cannot pass for the whole file.
fixed=(Undefined "" "" "" Undefined "" "" "" "" "" 00000
    120 120 4245 4470 120 04800 4500 120 1200 2400 3300 5400 600 1500 9000 12000)
{
    printf '%s\r\n' "${fixed[@]}"
    seq 1 420000 | sed 's/.*/note & – the quick brown fox jumps over the lazy dog\r/'
} >"$work/old.hrl"
sed '17s/^04800\r$/4800\r/' "$work/old.hrl" >"$work/exit.hrl"
cmp -s "$work/old.hrl" "$work/exit.hrl" && fail "old and new files must differ"
# What the background write makes of the file is taken from the first, undisturbed one.
[ "$mode" = background ] || cp "$work/exit.hrl" "$work/new.hrl"
echo "data file of $(($(stat -c %s "$work/old.hrl") / 1048576)) MiB"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
leftovers() { find "$desk" -maxdepth 1 -name '.data.hrl.horalune-partial-*' | wc -l; }
# Whether a write has a temporary file beside data.hrl, besides the `earlier` ones that
# killed writes left.
writing() { (($(leftovers) > earlier)); }
# Whether a write has replaced the data file that the run started on: one that lasts less
# than a look for its temporary file takes may end unseen.
replaced() { [ "$(stat -c %i "$desk/data.hrl")" != "$started_on" ]; }

# Waits for the main window of `app_pid` while the suite runs.
main_window_while_running() {
    local deadline=$((SECONDS + e2e_wait_bound))
    while kill -0 "$app_pid" 2>/dev/null && ((SECONDS < deadline)); do
        visible_window '^Horalune!$' && return 0
        sleep 0.1
    done
    return 1
}

# Starts the suite of `desk` on the old file and brings about a write of the kind given, by
# default the run's: "exit" confirms the exit, "background" opens the calculator with Ctrl+L,
# which the suite writes by itself seconds later.
start_and_write() {
    cp "$work/old.hrl" "$desk/data.hrl"
    started_on=$(stat -c %i "$desk/data.hrl")
    earlier=$(leftovers)
    start_suite "$desk"
    local window
    window="$(main_window_while_running)" || fail "main window did not appear"
    if [ "${1:-$mode}" = background ]; then
        focus_window "$window" || fail "the main window did not get the keyboard"
        xdotool key ctrl+l
    else
        confirm_exit "$window"
    fi
}

# Waits until the write of `app_pid` has made its temporary file; fails when the suite ends
# first or the write ended unseen, ends the test when no write begins.
wait_for_write() {
    local deadline=$((SECONDS + 30))
    until writing; do
        replaced && return 1
        kill -0 "$app_pid" 2>/dev/null || return 1
        ((SECONDS < deadline)) || fail "no write began after the confirmation or the change"
        sleep 0.001
    done
}

make_desk() {
    desk="$work/desk$1"
    mkdir "$desk"
    cp "$binary" "$desk/horalune"
}

start_virtual_display
make_desk 1

# One undisturbed write first: it tells how long the write lasts from its temporary file's
# creation to the rename, the span the kills aim at. The exit's must write the new file.
# A write of this size lasts tens of milliseconds, so the poll can miss the whole of it on a
# busy machine; a few writes in a row give it the chance to see one.
seen=
for attempt in 1 2 3 4 5; do
    start_and_write
    if wait_for_write; then
        seen=1
        break
    fi
    if [ "$mode" = background ]; then
        kill -KILL "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    else
        expect_clean_exit
        cmp -s "$work/new.hrl" "$desk/data.hrl" || fail "an undisturbed exit did not write the new file"
    fi
done
[ -n "$seen" ] || fail "the write made no temporary file beside data.hrl"
began=$(now_ms)
while writing; do sleep 0.001; done
span=$(($(now_ms) - began + 1))
if [ "$mode" = background ]; then
    kill -KILL "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    cp "$desk/data.hrl" "$work/new.hrl"
    cmp -s "$work/old.hrl" "$work/new.hrl" && fail "the background write left the old file"
    [ "$(sed -n 11p "$work/new.hrl")" = $'01000\r' ] ||
        fail "the background write did not write the open calculator"
else
    expect_clean_exit
    cmp -s "$work/new.hrl" "$desk/data.hrl" || fail "an undisturbed exit did not write the new file"
fi
echo "an undisturbed $mode write lasts about ${span} ms"

# Trials of one desk until the time is up; each line of desk/outcomes is one trial.
run_trials() {
    local started=$SECONDS delay
    while ((SECONDS - started < budget)); do
        delay=$((RANDOM % (span + 1)))
        start_and_write
        if wait_for_write; then
            sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
        fi
        kill -KILL "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
        if cmp -s "$work/old.hrl" "$desk/data.hrl"; then
            echo "old $delay"
        elif cmp -s "$work/new.hrl" "$desk/data.hrl"; then
            echo "new $delay"
        else
            echo "damaged $delay $(stat -c %s "$desk/data.hrl")"
        fi >>"$desk/outcomes"
    done
}

workers=()
run_trials &
workers+=($!)
for ((d = 2; d <= desks; d++)); do
    (
        # A subshell starts without the caller's exit trap: its own server and suite end
        # with it, and the shared folder stays for the caller.
        _stop_pids=()
        _stop_dirs=()
        _suite_logs=()
        trap _stop_all EXIT
        start_virtual_display
        make_desk "$d"
        run_trials
    ) &
    workers+=($!)
done
for worker in "${workers[@]}"; do
    wait "$worker" || fail "a desk's trials failed"
done

outcomes="$(cat "$work"/desk*/outcomes)"
trials=$(grep -c . <<<"$outcomes")
old=$(grep -c '^old' <<<"$outcomes" || true)
new=$(grep -c '^new' <<<"$outcomes" || true)
damaged=$(grep -c '^damaged' <<<"$outcomes" || true)
left=0
for ((d = 1; d <= desks; d++)); do
    desk="$work/desk$d"
    left=$((left + $(leftovers)))
done
echo "$trials trials, killed 0 to $span ms into the write: $((old + new)) intact" \
    "($old old, $new new), $damaged damaged; $left temporary files left by killed writes"
if ((damaged)); then
    grep '^damaged' <<<"$outcomes" | while read -r _ delay size; do
        echo "  killed $delay ms into the write: data.hrl damaged, $size bytes"
    done
    exit 1
fi

# Leftovers over a minute old belong to no write still going on, so the next start removes
# them. Where no kill happened to interrupt a write, one is made under the same kind of name.
desk="$work/desk1"
if (($(leftovers) == 0)); then
    printf 'partial' >"$desk/.data.hrl.horalune-partial-0123456789ab"
fi
find "$desk" -maxdepth 1 -name '.data.hrl.horalune-partial-*' -exec touch -d '-2 minutes' {} +
start_and_write exit
expect_clean_exit
cmp -s "$work/exit.hrl" "$desk/data.hrl" || fail "the last exit did not write the new file"
left=$(leftovers)
((left == 0)) || fail "$left temporary files still beside data.hrl after a start"
echo "no temporary file left after the next start"

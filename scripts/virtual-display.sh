# Sourced by the end-to-end tests and benchmarks: a private virtual X server for one run.
# start_virtual_display starts it and exports DISPLAY; everything registered with
# stop_at_exit (process ids) and the server itself end when the calling script exits.

_stop_pids=()
_stop_dirs=()

stop_at_exit() { _stop_pids+=("$@"); }
remove_at_exit() { _stop_dirs+=("$@"); }

_stop_all() {
    local i
    for ((i = ${#_stop_pids[@]} - 1; i >= 0; i--)); do
        kill "${_stop_pids[i]}" 2>/dev/null || true
    done
    if ((${#_stop_dirs[@]})); then rm -rf "${_stop_dirs[@]}"; fi
}
trap _stop_all EXIT

start_virtual_display() {
    local display
    # Two servers starting at once can both pick the same free display number; the lock
    # lets one claim its number before the next one looks.
    exec 8>"${TMPDIR:-/tmp}/horalune-virtual-display.lock"
    flock 8
    exec 3< <(Xvfb -displayfd 4 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 4>&1 2>/dev/null)
    stop_at_exit $!
    read -r -t 10 display <&3 || { flock -u 8; echo "Xvfb did not start"; return 1; }
    flock -u 8
    export DISPLAY=":$display"
}

# Waits for a window whose name matches the pattern and prints its id; further arguments go
# to xdotool search (such as --onlyvisible). A window that goes away while xdotool walks the
# window tree (the splash window does) ends xdotool with an X error, so each search that
# fails is simply tried again. Usage: wait_for_window pattern [seconds] [search options...]
wait_for_window() {
    local pattern="$1" deadline=$((SECONDS + ${2:-15})) id
    shift $(($# < 2 ? $# : 2))
    while ((SECONDS < deadline)); do
        id="$(xdotool search "$@" --name "$pattern" 2>/dev/null | head -n 1)"
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits for the suite's main window and prints its id.
wait_for_main_window() {
    wait_for_window '^Horalune!$' "${1:-15}"
}

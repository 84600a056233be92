# Sourced by the end-to-end tests and benchmarks: a private virtual X server for one run, and
# the steps they share with the suite on it (starting it, waiting for its windows, keys, exit).
# start_virtual_display starts it and exports DISPLAY; everything registered with
# stop_at_exit (process ids) and the server itself end when the calling script exits.

# The waits here end on a condition, not after a fixed time. Their bounds are generous
# because a loaded machine or the sanitizer build can take tens of seconds to start the suite
# or to end it; a healthy run never comes near them.
e2e_wait_bound=120

_stop_pids=()
_stop_dirs=()
_suite_logs=()
_display_log=

stop_at_exit() { _stop_pids+=("$@"); }
# Forgets the processes that have ended, so that a long run does not signal at its exit ids
# that other processes may have taken since.
_forget_ended() {
    local pid running=()
    for pid in "${_stop_pids[@]}"; do
        if kill -0 "$pid" 2>/dev/null; then running+=("$pid"); fi
    done
    _stop_pids=("${running[@]}")
}
remove_at_exit() { _stop_dirs+=("$@"); }

# Each process ends before the next, and all before their folders go: a suite ends a SIGTERM
# by writing its desk, which needs its folder and, to end cleanly, its X server.
_stop_all() {
    local i pid tries
    for ((i = ${#_stop_pids[@]} - 1; i >= 0; i--)); do
        pid="${_stop_pids[i]}"
        kill "$pid" 2>/dev/null || continue
        for ((tries = 0; tries < 200; tries++)); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        kill -KILL "$pid" 2>/dev/null || true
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
    _display_log="$(mktemp)"
    remove_at_exit "$_display_log"
    # Without -noreset the server resets whenever its last client leaves, and a suite that
    # connects meanwhile is refused: between two suites only the short-lived waits connect.
    exec 3< <(Xvfb -displayfd 4 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset \
        4>&1 2>"$_display_log")
    stop_at_exit $!
    read -r -t "$e2e_wait_bound" display <&3 || { flock -u 8; echo "Xvfb did not start"; return 1; }
    flock -u 8
    export DISPLAY=":$display"
}

# Whether the virtual X server still answers.
display_answers() { xdpyinfo >/dev/null 2>&1; }

# Makes a folder that goes at exit, names it `work`, and copies the suite into it when given.
make_work_folder() {
    work="$(mktemp -d)"
    remove_at_exit "$work"
    if (($#)); then cp "$1" "$work/horalune"; fi
}

# Ends the run with the reason and what each suite started here printed, on the error output
# so that a failure inside a command substitution still shows.
fail() {
    local log
    {
        echo "$1"
        for log in "${_suite_logs[@]}"; do
            echo "--- $log"
            cat "$log" 2>/dev/null || true
        done
        if [ -n "$_display_log" ] && ! display_answers; then
            echo "--- the virtual X server $DISPLAY no longer answers; it printed:"
            cat "$_display_log" 2>/dev/null || true
        fi
    } >&2
    exit 1
}

# Starts the copy of the suite in the folder, beside its data file, on the X platform (or on
# Wayland after start_weston) whatever the calling shell exported, and names its process
# `app_pid`. What it prints goes to the log given, by default "log" in the folder.
start_suite() {
    local folder="$1" log="${2:-$1/log}"
    _forget_ended
    QT_QPA_PLATFORM="${suite_platform:-xcb}" "$folder/horalune" >"$log" 2>&1 &
    app_pid=$!
    stop_at_exit "$app_pid"
    [[ " ${_suite_logs[*]} " == *" $log "* ]] || _suite_logs+=("$log")
}

# Runs the command until it succeeds, for at most the given seconds.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# Prints the first window whose name matches, once it is mapped; with a process id, only that
# process's windows count. A window that goes away while xdotool walks the window tree (the
# splash window does) ends xdotool with an X error, so every xdotool error here only means
# "not yet".
visible_window() {
    local id owner=()
    if (($# > 1)); then owner=(--all --pid "$2"); fi
    id="$(xdotool search --onlyvisible "${owner[@]}" --name "$1" 2>/dev/null | head -n 1)" || true
    [ -n "$id" ] && echo "$id"
}

# Waits for a mapped window whose name matches and prints its id. Arguments: the name, the
# bound in seconds (empty for the default), and a process id to count only its windows.
wait_for_window() {
    local deadline=$((SECONDS + ${2:-$e2e_wait_bound})) id
    while ((SECONDS < deadline)); do
        if id="$(visible_window "$1" "${@:3}")"; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

wait_for_main_window() { wait_for_window '^Horalune!$' "$@"; }

# Waits until no window whose name matches is mapped any more.
wait_for_window_gone() {
    local deadline=$((SECONDS + ${2:-$e2e_wait_bound}))
    while visible_window "$1" >/dev/null; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# Gives the window the keyboard and returns once the X server reports it has it, so the keys
# sent next cannot go to the window that had it before. With a window manager the window is
# activated through it; without one it takes the input focus itself. A request that comes
# before the window is ready to take the focus is simply made again.
focus_window() {
    local id="$1" deadline=$((SECONDS + ${2:-$e2e_wait_bound}))
    while ((SECONDS < deadline)); do
        if window_manager_running; then
            timeout 5 xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
        else
            timeout 5 xdotool windowfocus --sync "$id" >/dev/null 2>&1 || true
        fi
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ] && return 0
        sleep 0.2
    done
    return 1
}

# Waits for a box whose name matches, gives it the keyboard and presses the keys in it.
# Prints nothing; fails when the box does not come or cannot take the keyboard.
press_in_box() {
    local name="$1" id
    shift
    id="$(wait_for_window "$name")" || return 1
    focus_window "$id" || return 1
    xdotool key "$@"
}

# Waits for the process to end; fails if it is still running at the bound.
wait_for_exit() { wait_until "${2:-$e2e_wait_bound}" bash -c "! kill -0 $1 2>/dev/null"; }

exit_confirmation='^Are you sure\?$'

# Fails when what the suite printed holds a sanitizer report that let the process go on, or a
# toolkit warning about a fault in the suite's own use of it.
expect_no_faults_in() {
    local faults='(AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:|'
    faults+='ASSERT|QObject::|QObject: |QWidget::|QLayout|QPainter::|QMetaObject::|QBasicTimer|'
    faults+='QIODevice::|QFile::|QSaveFile|QSqlDatabase)'
    if grep -Eq "$faults" "$1"; then fail "the suite reported a fault:"; fi
}

# Fails, showing the lines that differ with their line ends, when the data file the suite
# wrote is not byte for byte the one expected. Arguments: the expected file, the written one.
expect_data_file() {
    if ! cmp -s "$1" "$2"; then
        echo "data file differs from what was expected:"
        diff <(cat -A "$1") <(cat -A "$2") || true
        exit 1
    fi
}

# Asks the suite to end as a user does, Ctrl+Q in the main window given, and confirms with Enter.
confirm_exit() {
    focus_window "$1" || fail "the main window did not get the keyboard"
    xdotool key ctrl+q
    press_in_box "$exit_confirmation" Return ||
        fail "exit confirmation did not appear or take the keyboard"
}

# Waits for the suite started last to end by itself and fails on anything but a clean exit: a
# sanitizer report, a crash or a leak found at exit shows in the exit status.
expect_clean_exit() {
    local status=0
    wait_for_exit "$app_pid" || fail "the suite did not end after the confirmation"
    wait "$app_pid" || status=$?
    ((status == 0)) || fail "the suite ended with status $status"
}

window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# Starts openbox with the given arguments on the virtual display and waits until it manages
# the screen.
start_openbox() {
    openbox "$@" >/dev/null 2>&1 &
    stop_at_exit $!
    wait_until "$e2e_wait_bound" window_manager_running
}

# Starts openbox as above, set to open the main window maximised, where its caption carries
# the running time. Its settings go into the work folder.
start_openbox_with_main_maximised() {
    cat >"$work/openbox.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    <application title="Horalune!" type="normal"><maximized>yes</maximized></application>
  </applications>
</openbox_config>
XML
    start_openbox --config-file "$work/openbox.xml"
}

# Starts weston on the virtual display, drawing into an X window of its own, and makes the
# next start_suite run the suite natively on it. The suite's windows are then surfaces inside
# weston's window, out of sight of the X tools: weston's window has the X focus and hands the
# keys sent to it on, and the suite's Wayland protocol log, in what it prints, tells which of
# its windows has the keyboard (wayland_focus).
start_weston() {
    XDG_RUNTIME_DIR="$(mktemp -d)"
    remove_at_exit "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR WAYLAND_DISPLAY=horalune-test WAYLAND_DEBUG=client
    weston --backend=x11-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" \
        --width=1024 --height=768 >"$XDG_RUNTIME_DIR/weston.log" 2>&1 &
    stop_at_exit $!
    wait_until "$e2e_wait_bound" test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || return 1
    wait_until "$e2e_wait_bound" _weston_window_shown >/dev/null || return 1
    # Given before the suite starts, and kept: a change of the X focus to weston's window
    # while the suite runs can leave the suite's window without the keyboard.
    focus_window "$(_weston_window_shown)" || return 1
    suite_platform=wayland
}
_weston_window_shown() {
    xdotool search --onlyvisible --class '^Weston Compositor$' 2>/dev/null | head -n 1 | grep .
}

# Prints the title of the suite's window that has the keyboard, from the protocol log given;
# nothing while none has it.
wayland_focus() {
    [ -e "$1" ] || return 0
    perl -ne '
        $surface{$1} = $2 if /-> xdg_wm_base@\d+\.get_xdg_surface\(new id (xdg_surface@\d+), (wl_surface@\d+)\)/;
        $toplevel{$2} = $surface{$1} if /-> (xdg_surface@\d+)\.get_toplevel\(new id (xdg_toplevel@\d+)\)/;
        $title{$toplevel{$1}} = $2 if /-> (xdg_toplevel@\d+)\.set_title\("(.*)"\)$/;
        $focus = $1 if /wl_keyboard@\d+\.enter\(\d+, (wl_surface@\d+)/;
        $focus = "" if /wl_keyboard@\d+\.leave\(/;
        END { print $title{$focus} // "" }' "$1"
}

# Waits until the suite's window of that title has the keyboard; the protocol log is the
# second argument.
wait_for_wayland_focus() { wait_until "$e2e_wait_bound" _wayland_focus_is "$@"; }
_wayland_focus_is() { [ "$(wayland_focus "$2")" = "$1" ]; }

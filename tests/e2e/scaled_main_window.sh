#!/usr/bin/env bash
# Under a window manager at the scale factors of dense screens, the main window's whole frame,
# title buttons included, must come to stand on the screen: on a first run without a data
# file and with a saved placement larger than the screen at that scale. Exit then writes the
# data file as usual.
# Usage: scaled_main_window.sh path/to/horalune
set -euo pipefail
binary="$1"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"

start_virtual_display
start_openbox || fail "openbox did not start"
read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/ {split($2, s, "x"); print s[1], s[2]}')

# Whether the window's frame, as the window manager draws it around the client, lies on the
# screen; names the frame in `frame`.
frame_on_screen() {
    local id="$1" info extents x y width height left right top bottom
    info="$(xwininfo -id "$id" 2>/dev/null)" || return 1
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    width=$(awk '/^ *Width:/ {print $2}' <<<"$info")
    height=$(awk '/^ *Height:/ {print $2}' <<<"$info")
    extents="$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null)" || return 1
    read -r left right top bottom < <(sed 's/.*= //; s/,//g' <<<"$extents")
    [ -n "$bottom" ] || return 1
    frame="$((x - left)),$((y - top)) $((width + left + right))x$((height + top + bottom))"
    ((x - left >= 0 && y - top >= 0 && x + width + right <= screen_width &&
        y + height + bottom <= screen_height))
}

# The main window 800 x 600 at a scale of one, at 100,40.
larger=(Undefined "" "" "" Undefined "" "" "" "" "" 00000
    120 120 4245 4470 120 4800 4500 120 1200 2400 3300 5400 600 1500 9000 12000 "")
runs=0
for factor in 1.5 2; do
    for desk in first-run larger; do
        make_work_folder "$binary"
        if [ "$desk" = larger ]; then printf '%s\r\n' "${larger[@]}" >"$work/data.hrl"; fi
        QT_SCALE_FACTOR="$factor" start_suite "$work"
        main="$(wait_for_main_window)" || fail "main window did not appear at scale $factor ($desk)"
        frame=
        # The suite places the frame again once the window manager has told its size.
        wait_until 20 frame_on_screen "$main" ||
            fail "at scale $factor ($desk) the main window's frame ${frame:-(unknown)} is not within the ${screen_width}x${screen_height} screen"
        confirm_exit "$main"
        expect_clean_exit
        [ -s "$work/data.hrl" ] || fail "no data file written at scale $factor ($desk)"
        runs=$((runs + 1))
    done
done
echo "$runs passed, 0 failed"

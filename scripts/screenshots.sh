#!/usr/bin/env bash
# Takes the README's pictures from the current build: starts it under a virtual X server
# with a window manager, a prepared data file (all five child windows open, both alarms
# set, a notes text) and an address book of a few records, and saves PNGs under docs/ of the
# main window with its children, of the notes window's find bar and of the About box.
# Usage: scripts/screenshots.sh   (builds first if needed)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh" screenshots
[ -x "$root/build/horalune" ] || bash "$root/scripts/build.sh" >/dev/null
source "$root/scripts/virtual-display.sh"
work="$(mktemp -d)"
remove_at_exit "$work"
cp "$root/build/horalune" "$work/"
mkdir -p "$root/docs"

# Twips (15 to a pixel): the main window fills the 1024 x 768 screen, the children lie side
# by side in its area.
lines=(08:15:00 12-24-2099 "Collect the parcel" "Post office, counter 3"
    07:30:00 Thursday "Team meeting" "Room 2" "" "" 11111
    120 120 4245 4470 120 4800 7770 120 3870 7400 120 8700 0 0 10800 15300
    "Shopping: bread, milk, apples" "" "Call the garage about the tyres")
printf '%s\r\n' "${lines[@]}" >"$work/data.hrl"

"$root/build/src/horalune-newdatabase" "$work/database.mdb"
sqlite3 "$work/database.mdb" <<'SQL'
INSERT INTO "Database" VALUES ('Abbott', 'Clara', '12 Mill Lane', 'Ashford', 'TN23 1AB',
    '01233 555 101', '', 'clara.abbott@example.org');
INSERT INTO "Database" VALUES ('Brennan', 'Tom', '4 Harbour Road', 'Whitby', 'YO21 3PZ',
    '01947 555 212', '01947 555 213', '');
INSERT INTO "Database" VALUES ('Castillo', 'Inés', 'Calle Mayor 8', 'Segovia', '40001',
    '+34 921 555 330', '', 'ines@example.es');
SQL

start_virtual_display
openbox >/dev/null 2>&1 &
stop_at_exit $!
timeout 10 bash -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
    grep -q "window id"; do sleep 0.1; done' || { echo "openbox did not start"; exit 1; }

QT_QPA_PLATFORM=xcb "$work/horalune" >"$work/log" 2>&1 &
stop_at_exit $!
window="$(wait_for_main_window 60)" || { echo "main window did not appear"; cat "$work/log"; exit 1; }
timeout 10 xdotool windowactivate --sync "$window"
sleep 2
import -window root "$root/docs/main-window.png"

# The notes window in front, its find bar open to replace a word, the next match selected.
xdotool key ctrl+n
sleep 0.5
xdotool key ctrl+h
sleep 0.5
xdotool type --delay 20 "milk"
xdotool key alt+h
xdotool type --delay 20 "oat milk"
xdotool key alt+n
sleep 1
import -window root -crop "480x400+0+0" +repage "$root/docs/find-bar.png"
xdotool key Escape
sleep 0.5

# The About entry is the only one of the last menu; the access keys choose both.
xdotool key alt+p
sleep 0.5
xdotool key a
timeout 10 xdotool search --sync --name '^About Horalune$' >/dev/null ||
    { echo "the About box did not appear"; exit 1; }
sleep 1
import -window root "$root/docs/about.png"
echo "saved: $(cd "$root" && ls docs/*.png | tr '\n' ' ')"

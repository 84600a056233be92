#!/usr/bin/env bash
# Installs the built suite into a temporary prefix (with a blank in its name, which the
# desktop entry must quote) and checks what is there: exactly the expected files, icons of
# the sizes their folders name, an empty address book, a desktop entry that validates and
# starts the installed executable; and that installing again keeps the user's address book.
# Usage: install_layout.sh path/to/cmake build-directory source-directory
set -euo pipefail
cmake="$1"
build="$2"
source="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/desk top"
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

"$cmake" --install "$build" --prefix "$prefix" >"$work/log" 2>&1 || {
    cat "$work/log"
    exit 1
}
echo "installed under the prefix:"
(cd "$prefix" && find . -type f | sort | sed 's|^\./|  |') | tee "$work/listing"

sizes=(16 24 32 48 64 128 256)
{
    echo "  lib/horalune/database.mdb"
    echo "  lib/horalune/horalune"
    echo "  share/applications/horalune.desktop"
    for size in "${sizes[@]}"; do echo "  share/icons/hicolor/${size}x${size}/apps/horalune.png"; done
    echo "  share/icons/hicolor/scalable/apps/horalune.svg"
} | sort >"$work/expected"
cmp -s "$work/expected" "$work/listing" ||
    fail "files differ from the expected ones: $(diff "$work/expected" "$work/listing" | grep '^[<>]' | tr '\n' ' ')"

[ -x "$prefix/lib/horalune/horalune" ] || fail "the executable is not executable"

for size in "${sizes[@]}"; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/horalune.png"
    [ -f "$png" ] || continue
    # Signature, then width and height from the header chunk, both big-endian.
    read -r -a bytes <<<"$(od -An -tu1 -N24 "$png" | tr -s "\n" " ")"
    signature="${bytes[*]:0:8}"
    width=$(((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19]))
    height=$(((bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23]))
    [ "$signature" = "137 80 78 71 13 10 26 10" ] || fail "${size}x${size} icon is not a PNG image"
    [ "$width $height" = "$size $size" ] || fail "${size}x${size} icon is ${width}x${height}"
done
cmp -s "$source/resources/icons/clock.svg" "$prefix/share/icons/hicolor/scalable/apps/horalune.svg" ||
    fail "the scalable icon is not the suite's clock icon"

database="$prefix/lib/horalune/database.mdb"
[ "$(head -c 15 "$database")" = "SQLite format 3" ] || fail "database.mdb is not an SQLite file"
grep -aq 'CREATE TABLE "Database"' "$database" || fail "database.mdb has no Database table"

entry="$prefix/share/applications/horalune.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
exec_line="$(sed -n 's/^Exec=//p' "$entry")"
[ "$exec_line" = "\"$prefix/lib/horalune/horalune\"" ] ||
    fail "Exec does not start the installed executable: $exec_line"
grep -qx 'Icon=horalune' "$entry" || fail "the desktop entry does not name the horalune icon"

# The user's address book and data file survive a second install over the first.
printf 'the user own addresses' >"$database"
printf 'the user own desk\r\n' >"$prefix/lib/horalune/data.hrl"
"$cmake" --install "$build" --prefix "$prefix" >"$work/log" 2>&1 || {
    cat "$work/log"
    exit 1
}
[ "$(cat "$database")" = "the user own addresses" ] || fail "installing again replaced database.mdb"
[ "$(cat "$prefix/lib/horalune/data.hrl")" = $'the user own desk\r' ] ||
    fail "installing again touched data.hrl"

if ((failed)); then exit 1; fi
echo "install checked: $(wc -l <"$work/listing") files, desktop entry valid"

#!/usr/bin/env bash
# Installs the Debian packages the suite needs, on a minimal Debian 12 as on a full one. This
# is the one list of them: the base set is what building, running and the whole test suite
# need; a script that does more names its extra group (scripts/fuzz.sh: fuzz, scripts/
# screenshots.sh: screenshots, bench/idle: bench).
# Idempotent and quiet when everything is already there.
# Usage: scripts/setup.sh [group...]
set -euo pipefail

# Building.
packages=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-svg-dev libgl-dev
    libqscintilla2-qt6-dev
    libcanberra-dev sound-theme-freedesktop
)
# The tests: virtual X server, window manager, input, a font, and the tools the end-to-end
# scripts and the install check call; a D-Bus session with the accessibility bus, and the
# Python client that reads the suite as a screen reader does; a Wayland compositor and Qt's
# Wayland platform for the run on Wayland, and the time-zone data for the alarm checks across
# daylight-saving changes. The message bus also carries the notification test's own service.
packages+=(
    xvfb xauth xdotool x11-utils xclip openbox fonts-dejavu-core sqlite3 time bc perl
    desktop-file-utils dbus at-spi2-core python3-pyatspi
    weston qt6-wayland tzdata
)
for group in "$@"; do
    case "$group" in
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    screenshots) packages+=(imagemagick) ;;
    # The clock that the idle benchmark runs beside the suite, and the instruction counter of
    # the idle benchmarks.
    bench) packages+=(x11-apps valgrind) ;;
    *) echo "setup.sh: no package group '$group'" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build, run and test.
# Idempotent and quiet when everything is already there.
set -euo pipefail

packages=(
    build-essential cmake
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-svg-dev libgl-dev
    libqscintilla2-qt6-dev
    xvfb xauth xdotool x11-utils xclip openbox fonts-dejavu-core sqlite3 time bc perl
    libcanberra-dev sound-theme-freedesktop
    desktop-file-utils
)
# Callers that need more (the fuzzing script needs clang) name it.
packages+=("$@")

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

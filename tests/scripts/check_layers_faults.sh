#!/usr/bin/env bash
# The include check itself, on a small tree of two layers: a clean tree passes, and each kind
# of fault fails it with its own message.
# Usage: check_layers_faults.sh path/to/check-layers.sh
set -euo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

# Builds the tree anew: state/low.h below app/high.h, which includes it.
plant() {
    rm -rf "${tree:?}"/*
    mkdir -p "$tree/src/state" "$tree/src/app"
    printf '#pragma once\n' >"$tree/src/state/low.h"
    printf '#include "state/low.h"\n#include <vector>\n' >"$tree/src/app/high.h"
    printf '0 state state/low.h\n1 app app/high.h\n' >"$tree/layers.txt"
}

failures=0
# Runs the check and compares its outcome: "pass", or a text that its output must hold, and
# optionally a text that it must not.
expect() {
    local row="$1" wanted="$2" unwanted="${3:-}" output status=0
    output="$(bash "$check" "$tree/layers.txt" "$tree/src" 2>&1)" || status=$?
    if [ "$wanted" = pass ]; then
        ((status == 0)) && return
    elif ((status != 0)) && [[ $output == *"$wanted"* ]] &&
        { [ -z "$unwanted" ] || [[ $output != *"$unwanted"* ]]; }; then
        return
    fi
    echo "$row: wanted $wanted${unwanted:+, not $unwanted}, got status $status: $output"
    failures=$((failures + 1))
}

plant
expect "clean tree" pass

plant
printf '#include "app/high.h"\n' >>"$tree/src/state/low.h"
expect "lower includes higher" 'state/low.h (state) includes "app/high.h" (app), a higher layer'

plant
printf '#include "low.h"\n' >"$tree/src/state/beside.h"
echo "0 state state/beside.h" >>"$tree/layers.txt"
printf '#include "high.h"\n' >>"$tree/src/state/beside.h"
expect "name beside the file, in no layer" 'state/beside.h includes "high.h", which no layer holds' \
    '"low.h"'

plant
printf '#pragma once\n' >"$tree/src/app/stray.cpp"
expect "file in no layer" 'app/stray.cpp belongs to no layer'

((failures == 0)) || exit 1
echo "4 passed, 0 failed"

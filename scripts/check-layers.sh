#!/usr/bin/env bash
# Fails when a file of src/ includes a file of a higher layer, or belongs to no layer.
# Usage: check-layers.sh LAYERS SRC_DIR
#   LAYERS  lines of "RANK NAME PATH", PATH relative to SRC_DIR, as the build writes them
#           from src/CMakeLists.txt into layers.txt.
set -euo pipefail

layers_file=$1
src=$2

declare -A rank name
while read -r file_rank file_layer path; do
    [[ -n $path ]] || continue
    rank[$path]=$file_rank
    name[$path]=$file_layer
done <"$layers_file"

faults=0
fault() {
    echo "$1"
    faults=$((faults + 1))
}

while IFS= read -r path; do
    [[ -v rank[$path] ]] || fault "$path belongs to no layer: list it in src/CMakeLists.txt"
done < <(cd "$src" && find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)

for path in "${!rank[@]}"; do
    folder=$(dirname "$path")
    while IFS= read -r included; do
        # A name without a folder is one beside the including file.
        target=$included
        [[ $included == */* ]] || target=$folder/$included
        if [[ ! -v rank[$target] ]]; then
            fault "$path includes \"$included\", which no layer holds"
        elif ((rank[$target] > rank[$path])); then
            fault "$path (${name[$path]}) includes \"$included\" (${name[$target]}), a higher layer"
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$src/$path")
done

if ((faults > 0)); then
    echo "$faults include(s) against the layers"
    exit 1
fi
echo "${#rank[@]} files, every include within its layer or below"

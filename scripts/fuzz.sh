#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UBSan into build-fuzz/
# and runs each for the given number of seconds (60 by default), starting from its corpus
# under tests/fuzz/. New inputs that reach new code go to build-fuzz/corpus/<target>; an input
# that crashes, trips a sanitizer or breaks a property stops its target and is kept as
# build-fuzz/findings/<target>-crash-*. Copy the ones worth keeping into tests/fuzz/<target>/,
# which the ordinary test run replays.
# Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
targets=(datafile calculator monthgrid notes vcard)
bash "$root/scripts/setup.sh" fuzz
build="$root/build-fuzz"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DHORALUNE_FUZZ=ON \
    -DHORALUNE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
failed=0
summary=()
for target in "${targets[@]}"; do
    mkdir -p "$build/corpus/$target" "$build/findings"
    log="$build/findings/$target.log"
    status=0
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build/findings/$target-" \
        "$build/corpus/$target" "$root/tests/fuzz/$target" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)
    if ((status)); then
        failed=1
        summary+=("$target: FOUND A FAULT after ${runs:-?} runs, see $log")
    else
        summary+=("$target: ${seconds} s, ${runs:-?} runs, ${coverage:-cov: ?}, nothing found")
    fi
done
printf '%s\n' "${summary[@]}"
exit "$failed"

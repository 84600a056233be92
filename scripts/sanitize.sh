#!/usr/bin/env bash
# Builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and
# runs the whole test suite there. Any report of either sanitizer ends the reporting process
# with a failure, so the run fails; leak detection is on.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
# -O1 keeps the instrumented build and its tests quick while the reports keep their lines.
cmake -S "$root" -B "$root/build-asan" -DHORALUNE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" >/dev/null
cmake --build "$root/build-asan" -j"$(nproc)"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
cd "$root/build-asan"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
ctest --output-on-failure -j"$(nproc)" 2>&1 | tee "$log" || status=$?
((status != 0)) || exit 0

# LeakSanitizer stops every thread of a process as it ends to look for leaks, and now and
# then its own tracer crashes doing so ("LeakSanitizer has encountered a fatal error"): a
# fault of the tool, which has then looked at nothing, not a finding. Only when that is all
# that each failed test printed are those tests run once more; any report, assertion or
# other failure fails the run at once.
only_tracer_crashes() {
    awk '
        /Test +#[0-9]+: / { failed = /\*\*\*Failed|\*\*\*Exception|\*\*\*Timeout/ }
        failed && /Test +#[0-9]+: / { tests++; crashed[tests] = 0 }
        failed && /LeakSanitizer has encountered a fatal error/ { crashed[tests] = 1 }
        failed && /ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:|FAIL!/ { other = 1 }
        END {
            if (tests == 0 || other) exit 1
            for (t = 1; t <= tests; t++) if (!crashed[t]) exit 1
        }' "$1"
}
only_tracer_crashes "$log" || exit "$status"
echo "Only LeakSanitizer's tracer crashed; running those tests once more."
ctest --output-on-failure --rerun-failed

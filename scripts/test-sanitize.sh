#!/usr/bin/env bash
# The whole suite built with GCC's AddressSanitizer and UndefinedBehaviorSanitizer (the asan
# preset). Any report fails the test it came from: undefined behaviour stops the process, and so
# does a leak, except inside the GL libraries listed in lsan-gl-libraries.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
ctest_jobs=${CTEST_JOBS:-$jobs}
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-gl-libraries.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-asan
ctest --output-on-failure -j "$ctest_jobs" --timeout 1800

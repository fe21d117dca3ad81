#!/usr/bin/env bash
# Builds the unit and net tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs them, so a use after free or undefined behaviour fails the run instead of
# passing by luck. scripts/test.sh runs it after the other tests; extra arguments go to ctest.
# Only what those tests link is built (the core, the devserver and their test programs; no views,
# no benchmarks), at -O1 with line tables only, which keeps the build short. Each program's tests
# run in a few processes of many tests each (tests/CMakeLists.txt), so `-R test_utils` picks one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORBADESK_SANITIZE_BUILD_DIR:-$root/build-asan}"
source "$root/scripts/stages.sh"

# Leak detection is off: this run is after memory misuse and undefined behaviour. Qt allocates
# application-wide objects (plugins, locale and font data, the global thread pool) that it does not
# free at exit, and a leak report of those would fail a test for no fault of its own.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:strict_string_checks=1:detect_stack_use_after_return=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

stage sanitizer-configure cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DORBADESK_SANITIZE=ON -DORBADESK_BUILD_BENCH=OFF -DORBADESK_WERROR=ON >/dev/null
stage sanitizer-build cmake --build "$build" --target unit_net_tests --parallel
cd "$build"
stage sanitizer-tests ctest --output-on-failure --parallel "$(nproc)" -L '^(unit|net)$' "$@"

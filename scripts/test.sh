#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test, then (called without
# arguments, as CI calls it) the unit and net tests again in the sanitizer build of
# scripts/sanitize.sh. Exits non-zero when one fails. Extra arguments go to ctest (for example:
# scripts/test.sh -L unit) and leave the sanitizer build out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORBADESK_BUILD_DIR:-$root/build}"
source "$root/scripts/stages.sh"

stage deps "$root/scripts/install-deps.sh"
stage configure cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
stage build cmake --build "$build" --parallel
status=0
(cd "$build" && stage tests ctest --output-on-failure --parallel "$(nproc)" "$@") || status=$?
if [ $# -eq 0 ]; then
  "$root/scripts/sanitize.sh" || status=$?
fi
exit "$status"

#!/usr/bin/env bash
# Installs what is missing, configures and builds (warnings are errors), runs every test, and
# (called without arguments, as CI calls it) checks that every shipped source and header
# compiles alone (scripts/check_standalone.sh) and runs the unit and net tests again in the
# sanitizer build of scripts/sanitize.sh. Exits non-zero when one fails. Extra arguments go to
# ctest (for example: scripts/test.sh -L unit) and leave those two out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORBADESK_BUILD_DIR:-$root/build}"
source "$root/scripts/stages.sh"

stage deps "$root/scripts/install-deps.sh"
stage configure cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBADESK_WERROR=ON >/dev/null
stage build cmake --build "$build" --parallel
status=0
# Every shipped file compiled alone (syntax only): a source or header of src/, devserver/ or
# tools/ that leans on a neighbour of its unity batch fails here. The precompiled header is kept:
# the batches are what shifts as files come and go. What the build compiled alone already, and
# test files (they are not shipped; the test build itself shows one that leans), are left out.
if [ $# -eq 0 ]; then
  stage standalone "$root/scripts/check_standalone.sh" --keep-pch "$build" || status=$?
fi
(cd "$build" && stage tests ctest --output-on-failure --parallel "$(nproc)" "$@") || status=$?
if [ $# -eq 0 ]; then
  "$root/scripts/sanitize.sh" || status=$?
fi
exit "$status"

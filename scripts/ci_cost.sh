#!/usr/bin/env bash
# What CI and a newcomer's first run cost: runs scripts/test.sh as CI does, then the build of
# scripts/run.sh, each from nothing (fresh build folders under a temporary folder), then a rebuild
# after one screen's source changed, and prints the wall time and CPU time (user + system, of every
# process each stage waited for) of every stage.
#
#   scripts/ci_cost.sh            pinned to two cores (0 and 1), as the project's machines have
#   scripts/ci_cost.sh --cores N  pinned to the first N cores; --cores all: not pinned
#
# The Debian packages are installed first and not timed. Test failures are reported, not fatal:
# the figures are what this prints.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cores=2
if [ "${1:-}" = "--cores" ]; then
  cores="$2"
  shift 2
fi
pin=()
if [ "$cores" != "all" ]; then
  pin=(taskset -c "0-$((cores - 1))")
fi

"$root/scripts/install-deps.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/orbadesk-cost-XXXXXX")"
trap 'rm -rf "$work"' EXIT
times="$work/stages.txt"
: >"$times"
export ORBADESK_STAGE_TIMES="$times"

ORBADESK_BUILD_DIR="$work/build" ORBADESK_SANITIZE_BUILD_DIR="$work/build-asan" \
  "${pin[@]}" "$root/scripts/test.sh" >"$work/test.log" 2>&1
testStatus=$?
ORBADESK_BUILD_DIR="$work/run" ORBADESK_BUILD_ONLY=1 "${pin[@]}" "$root/scripts/run.sh" >"$work/run.log" 2>&1
# An incremental rebuild after one screen's source changed, in the build of run.sh.
touch "$root/src/pages/trade/trade_view.cpp"
"${pin[@]}" bash -c "source '$root/scripts/stages.sh' &&
  stage rebuild-one-screen cmake --build '$work/run' --parallel --target orbadesk orbadesk_devserver" \
  >>"$work/run.log" 2>&1

echo "cores: $cores ($(nproc) online here), scripts/test.sh exit status: $testStatus"
grep -E "tests passed|tests failed|^[[:space:]]+[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Subprocess aborted|Exception)\)" "$work/test.log" || true
awk '$1 != "deps" {
       printf "%-22s wall %7.1f s   cpu %8.1f s\n", $1, $2, $3 + $4
       if ($1 !~ /^run-|^rebuild/) { wall += $2; cpu += $3 + $4 }
     }
     END { printf "%-22s wall %7.1f s   cpu %8.1f s\n", "scripts/test.sh", wall, cpu }' "$times"

#!/usr/bin/env bash
# The floor check must fail on an upward include and on a file outside the table, naming the
# file, the include and both floors: planted in a copy of the source tree, never in the tree.
#   tests/floors/check_floors_catches.sh CHECK_SCRIPT SRC_DIR
set -euo pipefail

check=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAILED: $*"; exit 1; }

cp -r "$src" "$work/src"
"$check" "$work/src" >"$work/clean.txt" || fail "the unchanged copy does not pass: $(cat "$work/clean.txt")"

# A transport that reaches up into the app tools, and screen logic that reaches a view.
cat >>"$work/src/utils/socket/byte_utils.h" <<'H'
#include "common/app_tool.h"
H
view=$(cd "$work/src" && ls pages/*/*_view.h | head -n 1)
logic=$(cd "$work/src" && ls pages/*/*_logic.cpp | head -n 1)
echo "#include \"$view\"" >>"$work/src/$logic"
# An include of the same floor and one going down stay allowed.
cat >>"$work/src/utils/http/loading.h" <<'H'
#include "utils/socket/byte_utils.h"
#include "utils/common/console.h"
H

set +e
"$check" "$work/src" >"$work/out.txt" 2>&1
status=$?
set -e
cat "$work/out.txt"
((status == 1)) || fail "expected exit 1, got $status"
grep -qF 'utils/socket/byte_utils.h (floor 3) includes "common/app_tool.h" (floor 5)' "$work/out.txt" ||
    fail "the transport's upward include is not named with both floors"
grep -qF "$logic (floor 6) includes \"$view\" (floor 7)" "$work/out.txt" ||
    fail "the logic's include of a view is not named with both floors"
grep -q 'loading.h' "$work/out.txt" && fail "an include of the same or a lower floor was reported"
[[ $(grep -c 'may not go up' "$work/out.txt") == 2 ]] || fail "expected exactly two upward includes"

# A folder the table does not know is a failure too, so a new folder gets its floor.
mkdir -p "$work/src/newarea"
echo '#pragma once' >"$work/src/newarea/thing.h"
set +e
"$check" "$work/src" >"$work/out2.txt" 2>&1
status=$?
set -e
((status == 1)) || fail "a file without a floor passed"
grep -qF 'newarea/thing.h: no floor' "$work/out2.txt" || fail "the file without a floor is not named"
echo "ok"

#!/usr/bin/env bash
# Checks the rule for file-local names of the batched targets: every unnamed namespace of a .cpp
# file opens with a namespace named after the file,
#     namespace {
#     namespace tip_dialog {
# so that two files of one unity batch never share a name.
#   scripts/check_unity_names.sh [DIR...]     (default: src devserver tests bench)
# Prints each file and line that breaks it and exits 1 when there is any. main.cpp files are
# never batched and are left out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -eq 0 ]; then
  set -- "$root/src" "$root/devserver" "$root/tests" "$root/bench"
fi
find "$@" -type f -name '*.cpp' ! -name main.cpp -print0 | LC_ALL=C sort -z |
  xargs -0 awk '
FNR == 1 { stem = FILENAME; sub(/.*\//, "", stem); sub(/\.cpp$/, "", stem); open = 0 }
# After "namespace {", the next line that is neither blank, a comment nor a using-directive or
# using-declaration (they stay outside, to reach the rest of the file) must open the namespace of
# the file.
open && /^[[:space:]]*($|\/\/)/ { next }
open && /^using [^=]*;/ { next }
open {
    if ($0 !~ ("^namespace " stem " [{]")) {
        print FILENAME ":" openLine ": an unnamed namespace without \"namespace " stem " {\" inside"
        failures++
    }
    open = 0
}
/^namespace [{]/ { open = 1; openLine = FNR }
END {
    if (failures > 0) { print "check_unity_names: " failures " unnamed namespace(s) break the rule"; exit 1 }
    print "check_unity_names: every unnamed namespace opens with its file'"'"'s namespace"
}'

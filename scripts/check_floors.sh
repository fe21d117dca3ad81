#!/usr/bin/env bash
# Checks that no file under a source tree includes a file of a higher floor.
#   scripts/check_floors.sh [SRC_DIR [FLOOR_TABLE]]
# The table (scripts/floors.txt) gives each path prefix its floor; the longest matching prefix
# wins. Prints one line per upward include, naming the file, the include and both floors, and
# exits 1 when there is any; also when a file or an include has no floor in the table.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
src=${1:-$here/../src}
table=${2:-$here/floors.txt}
[[ -d $src ]] || { echo "check_floors: no folder $src" >&2; exit 2; }
[[ -f $table ]] || { echo "check_floors: no table $table" >&2; exit 2; }

cd "$src"
# One awk run: the table first, then every source file; a "*" in a prefix matches any run of
# characters and the longest matching prefix gives the floor.
status=0
find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | LC_ALL=C sort |
    xargs awk -v table="$table" '
function pattern(prefix,    p) {
    p = prefix
    gsub(/[.+?()|{}^$\[\]\\]/, "\\\\&", p)
    gsub(/\*/, ".*", p)
    return "^" p
}
function floor_of(path,    i, best, floor) {
    best = -1; floor = ""
    for (i = 1; i <= n; i++)
        if (length(prefix[i]) > best && path ~ regex[i]) { best = length(prefix[i]); floor = level[i] }
    return floor
}
BEGIN {
    while ((getline line < table) > 0) {
        if (line ~ /^[[:space:]]*(#|$)/) continue
        split(line, f, /[[:space:]]+/)
        if (f[2] !~ /^[0-9]+$/) { print "check_floors: bad line in " table ": " line > "/dev/stderr"; bad = 2; exit 2 }
        n++; prefix[n] = f[1]; level[n] = f[2] + 0; regex[n] = pattern(f[1])
    }
}
FNR == 1 {
    own = floor_of(FILENAME)
    if (own == "") { print FILENAME ": no floor in " table " for this file"; failures++ }
}
/^[[:space:]]*#[[:space:]]*include[[:space:]]*"/ {
    if (own == "") next
    inc = $0
    sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
    # A name without a folder is a file beside this one (moc output and the like).
    if (inc !~ /\//) next
    target = floor_of(inc)
    if (target == "") { print FILENAME ": includes \"" inc "\", which has no floor in " table; failures++ }
    else if (target > own) {
        print FILENAME " (floor " own ") includes \"" inc "\" (floor " target "): an include may not go up"
        failures++
    }
}
END {
    if (bad) exit bad
    if (failures > 0) { print "check_floors: " failures " include(s) break the floors"; exit 1 }
    print "check_floors: every include stays on its floor or goes down"
}' || status=$?
# xargs answers 123 when a run of awk failed; 2 is a bad table.
case $status in
    0) exit 0 ;;
    2) exit 2 ;;
    *) exit 1 ;;
esac

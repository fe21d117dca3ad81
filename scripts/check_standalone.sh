#!/usr/bin/env bash
# Compiles every source file of the project alone, syntax only: outside its unity batch and
# without the precompiled header, with the flags its target gives it. A file that builds only
# because a neighbour in its batch brings a name (a file-local constant, a header the neighbour
# includes, a Qt header of the precompiled set) fails here, although the fast build passes; which
# files share a batch changes as files come and go. Each file includes its own header first, so
# the headers are checked to stand alone as well.
#
#   scripts/check_standalone.sh [--keep-pch] [--jobs N] BUILD_DIR
#
# BUILD_DIR is a configured build (its compile_commands.json; the generated headers, moc output
# and protobuf headers must be there, so run it after the build). --keep-pch keeps the
# precompiled header (cheaper; then only the batches are checked). The work goes through Ninja in
# BUILD_DIR/standalone: a second run checks again only the files whose includes changed. With
# --keep-pch the first file of each batch is left out: the build compiled it alone already.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
keepPch=0
jobs="$(nproc)"
while [ $# -gt 0 ]; do
  case "$1" in
    --keep-pch) keepPch=1; shift ;;
    --jobs) jobs="$2"; shift 2 ;;
    -*) echo "check_standalone: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
build="$(cd "${1:?usage: check_standalone.sh [--keep-pch] [--jobs N] BUILD_DIR}" && pwd)"
commands="$build/compile_commands.json"
[ -f "$commands" ] || { echo "check_standalone: no $commands (configure first)" >&2; exit 2; }
work="$build/standalone"
mkdir -p "$work"

# CMake writes one key per line: "directory", "command", "file" (and "output"). Each entry gives
# a source, or a unity batch whose #include lines name its sources. Only the project's own
# sources are checked: generated files (moc, protobuf, resources) are not ours to fix.
awk -v root="$root/" -v build="$build/" -v work="$work" -v keepPch="$keepPch" '
function unescape(s,    out, i, c) {
    out = ""
    for (i = 1; i <= length(s); i++) {
        c = substr(s, i, 1)
        if (c == "\\") { i++; c = substr(s, i, 1) }
        out = out c
    }
    return out
}
function value(line) {
    sub(/^[^:]*: "/, "", line)
    sub(/",?$/, "", line)
    return unescape(line)
}
# The ninja rule adds the source and the output; $ is escaped for ninja.
function flags(command,    n, t, i, out) {
    n = split(command, t, / +/)
    out = ""
    for (i = 1; i <= n; i++) {
        if (t[i] == "-o" || t[i] == "-c" || t[i] == "-MF" || t[i] == "-MT" || t[i] == "-MQ") { i++; continue }
        if (t[i] == "-MD" || t[i] == "-MMD") continue
        if (!keepPch && t[i] == "-include" && t[i + 1] ~ /cmake_pch\.hxx$/) { i++; continue }
        if (!keepPch && t[i] == "-Winvalid-pch") continue
        if (t[i] ~ /^-g/) continue
        out = out (out == "" ? "" : " ") t[i]
    }
    gsub(/\$/, "$$", out)
    return out
}
function emit(file, dir, command) {
    if (index(file, root) != 1 || index(file, build) == 1) return
    if (file in seen) return
    seen[file] = 1
    count++
    printf "build %s.ok: check %s\n  dir = %s\n  flags = %s\n", substr(file, length(root) + 1), file, dir, flags(command)
}
/^  "directory": / { dir = value($0) }
/^  "command": /   { command = value($0) }
/^  "file": /      { file = value($0) }
/^}/ {
    if (file ~ /\/Unity\/unity_[0-9]+_cxx\.cxx$/) {
        # With the precompiled header kept, the first file of a batch has been compiled alone by
        # the build itself: nothing comes before it but that header.
        first = keepPch
        while ((getline line < file) > 0)
            if (line ~ /^#include "/) {
                sub(/^#include "/, "", line); sub(/"$/, "", line)
                if (first) { first = 0; continue }
                emit(line, dir, command)
            }
        close(file)
    } else if (file != "") {
        emit(file, dir, command)
    }
    dir = command = file = ""
}
BEGIN {
    print "ninja_required_version = 1.5"
    print "work = " work
    print "rule check"
    print "  command = cd $dir && $flags -fsyntax-only -MMD -MF $work/$out.d $in && touch $work/$out"
    print "  depfile = $out.d"
    print "  deps = gcc"
    print "  description = alone: $in"
}
END { if (count == 0) { print "check_standalone: no sources found" > "/dev/stderr"; exit 2 } }
' "$commands" >"$work/build.ninja.new"
mv "$work/build.ninja.new" "$work/build.ninja"

if ninja -C "$work" -k 0 -j "$jobs" >"$work/log.txt" 2>&1; then
  checked="$(grep -c '^build ' "$work/build.ninja")"
  if [ "$keepPch" = 1 ]; then
    echo "check_standalone: every file compiles alone ($checked files here, the first of each batch in the build)"
  else
    echo "check_standalone: every file compiles alone ($checked files)"
  fi
  exit 0
fi
# Ninja's own lines of the failed steps are long commands; the compiler's messages say it all.
grep -v '^\[[0-9]*/[0-9]*\] \|^FAILED: \|^cd \|^ninja: ' "$work/log.txt" || true
echo "check_standalone: these files do not compile alone:"
grep '^FAILED: ' "$work/log.txt" | sed 's/^FAILED: \(.*\)\.ok *$/  \1/' || true
exit 1

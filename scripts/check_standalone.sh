#!/usr/bin/env bash
# Compiles every shipped file of the project alone (the sources and headers of src/, devserver/
# and tools/), syntax only: outside its unity batch and without the precompiled header, with the
# flags its target gives it. A file that builds only because a neighbour in its batch brings a
# name (a file-local constant, a header the neighbour includes, a Qt header of the precompiled
# set) fails here, although the fast build passes; which files share a batch changes as files
# come and go. Each source includes its own header first, so that header is checked with it; a
# header without such a source is checked in a file of one include line.
#
#   scripts/check_standalone.sh [--keep-pch] [--jobs N] BUILD_DIR
#
# BUILD_DIR is a configured build (its compile_commands.json; the generated headers, moc output
# and protobuf headers must be there, so run it after the build). --keep-pch keeps the
# precompiled header (cheaper; then only the batches are checked), and leaves out what the build
# compiled alone already with these very flags: the first file of each batch, which has nothing
# before it but that header, and the files of targets not built in batches. The work goes through
# Ninja in BUILD_DIR/standalone: a second run checks again only the files whose includes changed.
#
# Test and benchmark files are not checked: they are not shipped, and one that leans on a
# neighbour of its batch breaks the test build itself as soon as the batches shift.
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

# The shipped headers, for those that no source includes first.
find "$root/src" "$root/devserver" "$root/tools" -name '*.h' | LC_ALL=C sort >"$work/headers.txt"
rm -f "$work/header_units.txt"

# CMake writes one key per line: "directory", "command", "file" (and "output"). Each entry gives
# a source, or a unity batch whose #include lines name its sources. Only the project's own
# shipped files are checked: generated files (moc, protobuf, resources) are not ours to fix.
awk -v root="$root/" -v build="$build/" -v work="$work" -v keepPch="$keepPch" -v headers="$work/headers.txt" '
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
function shipped(file) {
    return index(file, root "src/") == 1 || index(file, root "devserver/") == 1 || index(file, root "tools/") == 1
}
function folder(path) {
    sub(/\/[^\/]*$/, "", path)
    return path
}
# Every shipped source is known with its flags, whether checked here or in the build; a header
# takes the flags of a source of its folder (the GUI library'"'"'s where both libraries have one,
# as those see every header the core'"'"'s see) or, when its folder has none, of the nearest above.
function know(file, dir, command, check,    f) {
    if (!shipped(file) || (file in srcDir)) return
    srcDir[file] = dir
    srcCommand[file] = command
    f = folder(file)
    if (!(f in folderSource) || (command ~ /orbadesk_gui\.dir/ && folderSource[f] !~ /orbadesk_gui\.dir/)) {
        folderSource[f] = command
        folderDir[f] = dir
    }
    if (check) emit(substr(file, length(root) + 1), file, dir, command)
}
function emit(name, file, dir, command) {
    count++
    printf "build %s.ok: check %s\n  dir = %s\n  flags = %s\n", name, file, dir, flags(command)
}
# Whether `source` names `header` in its first include.
function includesFirst(source, header,    line, found) {
    found = 0
    while ((getline line < source) > 0)
        if (line ~ /^#include /) {
            found = line ~ ("[\"/]" substr(header, length(folder(header)) + 2) "\"$")
            break
        }
    close(source)
    return found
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
                know(line, dir, command, !first)
                first = 0
            }
        close(file)
    } else if (file != "" && index(file, build) != 1) {
        # A target not built in batches compiled this file alone, with these flags.
        know(file, dir, command, !keepPch)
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
END {
    while ((getline header < headers) > 0) {
        source = header
        sub(/\.h$/, ".cpp", source)
        if ((source in srcDir) && includesFirst(source, header)) continue
        for (f = folder(header); !(f in folderSource) && index(f, root) == 1; f = folder(f)) {}
        if (!(f in folderSource)) { print "check_standalone: no flags for " header > "/dev/stderr"; bad = 1; continue }
        name = substr(header, length(root) + 1)
        print name > (work "/header_units.txt")
        emit(name, work "/headers/" name ".cpp", folderDir[f], folderSource[f])
    }
    close(work "/header_units.txt")
    if (count == 0) { print "check_standalone: no sources found" > "/dev/stderr"; exit 2 }
    if (bad) exit 2
}
' "$commands" >"$work/build.ninja.new"
mv "$work/build.ninja.new" "$work/build.ninja"
# A header alone is a file of one include line; written once, so that Ninja checks it again only
# when what it includes changes.
if [ -f "$work/header_units.txt" ]; then
  while read -r name; do
    unit="$work/headers/$name.cpp"
    [ -f "$unit" ] && continue
    mkdir -p "$(dirname "$unit")"
    printf '#include "%s"\n' "$root/$name" >"$unit"
  done <"$work/header_units.txt"
fi

if ninja -C "$work" -k 0 -j "$jobs" >"$work/log.txt" 2>&1; then
  checked="$(grep -c '^build ' "$work/build.ninja")"
  if [ "$keepPch" = 1 ]; then
    echo "check_standalone: every shipped file compiles alone ($checked files here, the rest alone in the build)"
  else
    echo "check_standalone: every shipped file compiles alone ($checked files)"
  fi
  exit 0
fi
# Ninja's own lines of the failed steps are long commands; the compiler's messages say it all.
grep -v '^\[[0-9]*/[0-9]*\] \|^FAILED: \|^cd \|^ninja: ' "$work/log.txt" || true
echo "check_standalone: these files do not compile alone:"
grep '^FAILED: ' "$work/log.txt" | sed 's/^FAILED: \(.*\)\.ok *$/  \1/' || true
exit 1

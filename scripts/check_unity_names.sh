#!/usr/bin/env bash
# Checks the rule for file-local names of the batched targets (docs/unity_names.md): a .cpp file
# keeps its file-local names in a namespace named after the file, inside an unnamed namespace,
#     namespace {
#     namespace tip_dialog {
#     constexpr int kInset = 20;
#     }  // namespace tip_dialog
#     }  // namespace
# so that two files of one unity batch never share a name. It reads the code, not the layout
# (comments, strings and preprocessor lines are skipped, braces counted), and reports
# - a declaration in an unnamed namespace, wherever that namespace stands, outside the file's
#   namespace (using-directives and using-declarations may stay there, to reach the rest of the
#   file), and a namespace of another name in it;
# - a name of the file's own outside an unnamed namespace: a `static` or `inline` function or
#   variable, a `constexpr` one, or a `const` variable. A name qualified with its class
#   (`Foo::kName`) is not the file's own; a plain function or variable has external linkage, so
#   a second one of its name fails the link in any build.
#   scripts/check_unity_names.sh [DIR...]     (default: src devserver tests, the batched code)
# Prints each file and line that breaks it and exits 1 when there is any. main.cpp files are
# never batched and are left out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -eq 0 ]; then
  set -- "$root/src" "$root/devserver" "$root/tests"
fi
mapfile -d '' files < <(find "$@" -type f -name '*.cpp' ! -name main.cpp -print0 | LC_ALL=C sort -z)
if [ ${#files[@]} -eq 0 ]; then
  echo "check_unity_names: no .cpp file under $*"
  exit 1
fi
awk '
function report(line, what) {
    print FILENAME ":" line ": " what
    failures++
}
# The name a declaration at namespace scope gives, with what decides its kind: the text before
# its "=", "(", "{" or "[" once template arguments are gone.
function declaredName(text,    head, cut) {
    head = text
    while (head ~ /\[\[[^\]]*\]\]/) sub(/\[\[[^\]]*\]\]/, "", head)
    while (head ~ /<[^<>]*>/) gsub(/<[^<>]*>/, "", head)
    cut = match(head, /[=({[]/)
    cutBy = (cut > 0) ? substr(head, cut, 1) : ""
    if (cut > 0) head = substr(head, 1, cut - 1)
    sub(/[ \t]+$/, "", head)
    declHead = head
    if (match(head, /[A-Za-z_0-9:~]+$/) == 0) return ""
    return substr(head, RSTART, RLENGTH)
}
function hasWord(text, word) {
    return (" " text " ") ~ ("[^A-Za-z_0-9]" word "[^A-Za-z_0-9]")
}
# A statement at namespace scope, seen when it ends (";") or opens a body ("{"); isBody says which.
function checkStatement(text, line, isBody,    t, name, isFunction) {
    t = text
    gsub(/[ \t]+/, " ", t)
    sub(/^ /, "", t)
    if (t == "") return
    while (t ~ /^template ?</) {
        sub(/^template ?/, "", t)
        while (t ~ /^<[^<>]*</) sub(/<[^<>]*>/, "", t)
        sub(/^<[^<>]*> ?/, "", t)
    }
    if (insideUnnamed() && kind[depth] != "unnamed") return
    if (depth > 0 && kind[depth] == "unnamed") {
        if (t ~ /^using / && t !~ /=/) return
        report(line, "\"" substr(t, 1, 60) "\" in the unnamed namespace outside \"namespace " stem " {\"")
        return
    }
    if (t ~ /^(using|typedef|extern|friend|static_assert|namespace) /) return
    name = declaredName(t)
    if (name == "" || name ~ /::/ || name ~ /^operator/) return
    # A function returning a const value is no constant; a constexpr function is inline.
    isFunction = (isBody && cutBy == "(")
    if (hasWord(declHead, "static") || hasWord(declHead, "inline") || hasWord(declHead, "constexpr") ||
        (hasWord(declHead, "const") && !isFunction)) {
        report(line, "\"" name "\" is the file'"'"'s own but outside \"namespace {\" / \"namespace " stem " {\"")
    }
}
FNR == 1 {
    stem = FILENAME; sub(/.*\//, "", stem); sub(/\.cpp$/, "", stem)
    depth = 0; inComment = 0; rawEnd = ""; macro = 0; text = ""; textLine = 0; checked = 0
}
{
    line = $0
    # A preprocessor line and its continuations say nothing about names.
    if (macro || (!inComment && rawEnd == "" && line ~ /^[ \t]*#/)) {
        macro = (line ~ /\\$/)
        next
    }
    n = length(line)
    for (i = 1; i <= n; i++) {
        c = substr(line, i, 1)
        if (inComment) {
            if (c == "*" && substr(line, i + 1, 1) == "/") { inComment = 0; i++ }
            continue
        }
        if (rawEnd != "") {
            if (substr(line, i, length(rawEnd)) == rawEnd) { i += length(rawEnd) - 1; rawEnd = "" }
            continue
        }
        if (c == "/" && substr(line, i + 1, 1) == "/") break
        if (c == "/" && substr(line, i + 1, 1) == "*") { inComment = 1; i++; continue }
        if (c == "R" && substr(line, i + 1, 1) == "\"" && (i == 1 || substr(line, i - 1, 1) !~ /[A-Za-z_0-9]/)) {
            open = index(substr(line, i + 2), "(")
            rawEnd = ")" substr(line, i + 2, open - 1) "\""
            i += open + 1
            text = text " \"\""
            continue
        }
        if (c == "\"" || c == "\047") {
            # A digit separator (1\0470000) is no character literal.
            if (c == "\047" && substr(line, i - 1, 1) ~ /[0-9A-Fa-f]/ && substr(line, i + 1, 1) ~ /[0-9A-Fa-f]/) continue
            for (j = i + 1; j <= n; j++) {
                d = substr(line, j, 1)
                if (d == "\\") { j++; continue }
                if (d == c) break
            }
            i = j
            text = text " \"\""
            continue
        }
        if (c == "{") {
            scope = "other"
            if (match(text, /(^|[^A-Za-z_0-9])namespace[ \t]*$/)) {
                scope = "unnamed"
            } else if (match(text, /(^|[^A-Za-z_0-9])namespace[ \t]+[A-Za-z_0-9:]+[ \t]*$/)) {
                name = text
                sub(/.*namespace[ \t]+/, "", name); sub(/[ \t]+$/, "", name)
                scope = "ns:" name
                if (depth > 0 && kind[depth] == "unnamed" && name != stem) {
                    report(FNR, "\"namespace " name " {\" in the unnamed namespace: the file'"'"'s is \"namespace " stem " {\"")
                }
            } else if (text ~ /(^|[^A-Za-z_0-9])extern[ \t]*""[ \t]*$/) {
                scope = "extern"
            } else if (atNamespaceScope() && !checked) {
                checkStatement(text, textLine, 1)
            }
            depth++
            kind[depth] = scope
            head[depth] = text
            text = ""; checked = 0
            continue
        }
        if (c == "}") {
            if (depth > 0) {
                closed = kind[depth]
                depth--
                # A body that needs its ";" (an initialiser, a type) keeps its statement going;
                # a function body ends it.
                if (closed == "other" && atNamespaceScope() && head[depth + 1] ~ /(=|(^|[^A-Za-z_0-9])(struct|class|enum|union)([^A-Za-z_0-9]|$))/) {
                    text = head[depth + 1] " {}"; checked = 1
                } else {
                    text = ""; checked = 0
                }
            }
            continue
        }
        if (c == ";") {
            if (atNamespaceScope() && !checked) checkStatement(text, textLine, 0)
            text = ""; checked = 0
            continue
        }
        if (text ~ /^[ \t]*$/ && c !~ /[ \t]/) textLine = FNR
        text = text c
    }
    text = text " "
}
function insideUnnamed(    k) {
    for (k = 1; k <= depth; k++) if (kind[k] == "unnamed") return 1
    return 0
}
function atNamespaceScope(    k) {
    for (k = 1; k <= depth; k++) if (kind[k] == "other") return 0
    return 1
}
END {
    if (failures > 0) { print "check_unity_names: " failures " file-local name(s) break the rule"; exit 1 }
    print "check_unity_names: every file-local name sits in its file'"'"'s namespace"
}' "${files[@]}"

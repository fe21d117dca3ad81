#!/usr/bin/env bash
# The unity-name check must fail on each way a file-local name can leave its file's namespace,
# naming the file and line, and pass the forms that keep names apart: small files planted in a
# scratch folder, never in the tree.
#   tests/floors/check_unity_names_catches.sh CHECK_SCRIPT
set -euo pipefail

check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAILED: $*"; exit 1; }

# A name after the file's namespace closes, still inside the unnamed one.
cat >"$work/after_inner.cpp" <<'C'
namespace {
namespace after_inner {
int kept() { return 1; }
}  // namespace after_inner
constexpr int kLoose = 2;
}  // namespace
C
# An unnamed namespace inside a named one, indented, holding a name of its own.
cat >"$work/nested_unnamed.cpp" <<'C'
namespace outer {
    namespace {
    int hidden() { return 3; }
    }  // namespace
}  // namespace outer
C
# File-scope statics and constants, in the global namespace and in a named one.
cat >"$work/file_scope.cpp" <<'C'
static int helper() { return 4; }
static const int kLimit = 5;
constexpr int kWidth = 6;
namespace Named {
const double kRate = 0.5;
[[maybe_unused]] static int counter = 0;
inline int twice(int v) { return 2 * v; }
}  // namespace Named
C
# An unnamed namespace that opens with something else, or with another file's namespace.
cat >"$work/wrong_first.cpp" <<'C'
namespace {
int first() { return 7; }
namespace wrong_first {
}  // namespace wrong_first
}  // namespace
namespace {
namespace other_file {
}  // namespace other_file
}  // namespace
C
# What keeps names apart, and text that only looks like a breach.
cat >"$work/clean_file.cpp" <<'C'
#include <string>
#define MAKE_COUNTER { static int count = 0; }
namespace {
using namespace std::string_literals;
namespace clean_file {
using Clock = int;
constexpr int kInset = 1;
struct Row {
    static constexpr int kHeight = 2;
};
}  // namespace clean_file
}  // namespace
namespace Outer {
namespace {
namespace clean_file {
int nested() { return 1'000; }
}  // namespace clean_file
}  // namespace
}  // namespace Outer
struct Holder {
    static const int kSize;
    static int make();
};
const int Holder::kSize = 3;
int Holder::make() { static int made = 0; return ++made; }
const std::string& title() { static const std::string t = "{ static int x; }"; return t; }
std::string raw() { return R"x({ "}": 1 })x"; }
char brace() { return '{'; }
// static int commented();
/* static int blockCommented();
   constexpr int kAlsoCommented = 1; */
int plain = 2;
C
# The fixtures stand alone: each one compiles.
for f in "$work"/*.cpp; do
  c++ -std=c++20 -fsyntax-only "$f" || fail "fixture $(basename "$f") does not compile"
done

status=0
"$check" "$work" >"$work/out.txt" 2>&1 || status=$?
cat "$work/out.txt"
[[ $status == 1 ]] || fail "the check exits $status, not 1"
expect() {
  grep -qF "$work/$1: " "$work/out.txt" || fail "$1 is not reported ($2)"
}
expect after_inner.cpp:5 "a constant after the file's namespace closes"
expect nested_unnamed.cpp:3 "a name in an unnamed namespace inside a named one"
expect file_scope.cpp:1 "a static function"
expect file_scope.cpp:2 "a static constant"
expect file_scope.cpp:3 "a constexpr constant"
expect file_scope.cpp:5 "a const variable in a named namespace"
expect file_scope.cpp:6 "a static variable behind an attribute"
expect file_scope.cpp:7 "an inline function"
expect wrong_first.cpp:2 "a name before the file's namespace"
expect wrong_first.cpp:7 "another file's namespace"
grep -q 'clean_file' "$work/out.txt" && fail "a form that keeps names apart was reported"
[[ $(grep -c '^/' "$work/out.txt") == 10 ]] || fail "expected exactly ten reports"
echo "ok"

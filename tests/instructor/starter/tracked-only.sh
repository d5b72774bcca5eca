#!/bin/sh
# tools/make-starter copies tracked files only: in a clone of the project with a stray
# log, a gradebook, a folder of expected outputs, a note in the overlay and a build
# folder lying about, none of them reaches the starter. The starter has the overlay's
# stubs and README in place of the project's, none of the folders left out whole,
# and its README names only paths it has. Needs no build.
# Usage: tracked-only.sh SOURCE_DIR
set -eu
ROOT=$(cd "$1" && pwd)
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/starter-tracked-XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT
fail() {
    echo "FAIL: $1"
    exit 1
}

# The clone holds the committed project; the tool under test is the checkout's own.
git clone -q "$ROOT" "$SCRATCH/project"
cp "$ROOT/tools/make-starter" "$SCRATCH/project/tools/make-starter"
P=$SCRATCH/project
echo "a stray log" >"$P/stray.log"
mkdir -p "$P/grades" "$P/tests/e2e/expected-outputs" "$P/starter/notes" "$P/build"
echo "name,score" >"$P/grades/gradebook.csv"
echo "Have a nice day!" >"$P/tests/e2e/expected-outputs/expected-output-1.txt"
echo "answers" >"$P/starter/notes/solution.cpp"
echo "cache" >"$P/build/CMakeCache.txt"

OUT=$SCRATCH/starter
"$P/tools/make-starter" "$OUT" >/dev/null
for untracked in stray.log grades tests/e2e/expected-outputs notes build; do
    [ ! -e "$OUT/$untracked" ] || fail "the untracked $untracked reached the starter"
done
for folder in starter tests/instructor src/disaster/instructor src/judge tools bench fuzz .ci; do
    [ ! -e "$OUT/$folder" ] || fail "the starter holds $folder/, which it leaves out whole"
done
for file in src/doctors/scheduler.h src/doctors/scheduler.cpp src/disaster/disastersolver.h \
    src/disaster/disastersolver.cpp src/disaster/settledcoverage.cpp \
    src/election/minimumvotes.cpp README.md scripts/install-deps; do
    cmp -s "$P/starter/$file" "$OUT/$file" || fail "the starter's $file is not the overlay's"
done
# A tracked file outside the folders left out arrives as it is.
cmp -s "$P/src/main.cpp" "$OUT/src/main.cpp" || fail "src/main.cpp did not arrive as it is"
[ "$(grep -m1 '^## ' "$OUT/README.md")" = "## For students" ] ||
    fail "the starter's README does not begin with \"For students\""
"$ROOT/tests/instructor/starter/readme-paths.sh" "$OUT"
echo "the starter holds tracked files only"

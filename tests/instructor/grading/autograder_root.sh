#!/bin/sh
# The course platform's autograder folder (tools/autograder) under a temporary root:
# setup.sh readies the build cache, run_autograder grades a submission holding a
# wrong doctors solver flat beside correct ones, and its results.json is read back.
#
#     autograder_root.sh ROOT REFERENCE-PROGRAM CACHE
set -eu
ROOT=$1
REFERENCE=$2
CACHE=$3
HERE=$ROOT/tests/instructor/grading
AUTOGRADER_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/autograder-root-XXXXXX")
export AUTOGRADER_ROOT
trap 'rm -rf "$AUTOGRADER_ROOT"' EXIT
fail() {
    echo "FAILED: $1" >&2
    exit 1
}

# The folder as the platform unpacks it, the project and the cache linked in.
SOURCE=$AUTOGRADER_ROOT/source
mkdir -p "$SOURCE/tests" "$CACHE" "$AUTOGRADER_ROOT/submission"
cp "$ROOT/tools/autograder/setup.sh" "$ROOT/tools/autograder/run_autograder" "$SOURCE/"
ln -s "$ROOT" "$SOURCE/project"
ln -s "$CACHE" "$SOURCE/cache"
cp "$HERE"/course/input-*.txt "$HERE/course/points.txt" "$SOURCE/tests/"
for n in 1 2 3; do
    "$REFERENCE" --save-output "$SOURCE/tests/expected-output-$n.txt" \
        <"$SOURCE/tests/input-$n.txt" >/dev/null
done
cp "$HERE"/students/correct/src/*/*.cpp "$ROOT/src/election/minimumvotes.cpp" \
    "$AUTOGRADER_ROOT/submission/"
cp "$HERE/solvers/scheduler-always-yes.cpp" "$AUTOGRADER_ROOT/submission/scheduler.cpp"

"$SOURCE/setup.sh" >/dev/null || fail "setup.sh ended with status $?"
"$SOURCE/run_autograder" || fail "run_autograder ended with status $?"

RESULTS=$AUTOGRADER_ROOT/results/results.json
jq -e . "$RESULTS" >/dev/null || { cat "$RESULTS"; fail "results.json is not JSON"; }
# Worked out from the points file: 2 + 2 + 2 for the scripts, 1 per random test; the
# wrong scheduler loses input-1.txt (it schedules exact-fit.dwo) and random-doctors
# (it says yes where no schedule exists). The build is an entry of its own.
expected='build 0 0 passed visible
input-1.txt 0 2 failed visible
input-2.txt 2 2 passed visible
input-3.txt 2 2 passed visible
random-doctors 0 1 failed visible
random-disaster 1 1 passed visible
random-election 1 1 passed visible'
got=$(jq -r '.tests[] | "\(.name) \(.score) \(.max_score) \(.status) \(.visibility)"' "$RESULTS")
[ "$got" = "$expected" ] || { cat "$RESULTS"; fail "the tests' entries"; }
[ "$(jq '.score' "$RESULTS")" = 6 ] || fail "the score"
jq -e '.tests[1].output | startswith("failed: ")' "$RESULTS" >/dev/null ||
    fail "input-1.txt's output does not say why it failed"
jq -e '.tests[4].output | contains("seed 1")' "$RESULTS" >/dev/null ||
    fail "random-doctors' output does not give the seed of its case"
jq -e '[.tests[].execution_time | numbers] | length == 7' "$RESULTS" >/dev/null ||
    fail "an entry has no execution_time"
# Grading that fails before the judge writes (here a tests folder with no test)
# still leaves a results.json, saying why with a score of 0.
rm -f "$SOURCE"/tests/*
status=0
"$SOURCE/run_autograder" 2>/dev/null || status=$?
[ "$status" != 0 ] || fail "run_autograder succeeded without tests"
jq -e '.score == 0 and (.output | startswith("Grading failed: grade: no tests in"))' "$RESULTS" \
    >/dev/null || { cat "$RESULTS"; fail "the results.json of a failed grading"; }
echo "results.json read back"

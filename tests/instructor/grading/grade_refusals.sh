#!/bin/sh
# tools/grade refuses what it cannot grade before building anything: each row a
# command line or a tests folder, the message it must print, status 2.
#
#     grade_refusals.sh ROOT JUDGE
set -eu
ROOT=$1
JUDGE=$2
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/grade-refusals-XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT
mkdir -p "$SCRATCH/subs/ann" "$SCRATCH/tests"
: >"$SCRATCH/tests/input-1.txt"
: >"$SCRATCH/tests/expected-output-1.txt"
failures=0

# refused WHAT MESSAGE ARGS...: tools/grade with ARGS must end with status 2, print
# "grade: MESSAGE" and "Try --help.", and build nothing.
refused() {
    what=$1
    message=$2
    shift 2
    status=0
    "$ROOT/tools/grade" --cache "$SCRATCH/cache" --out "$SCRATCH/out" --judge "$JUDGE" "$@" \
        >"$SCRATCH/stdout" 2>"$SCRATCH/stderr" || status=$?
    if [ "$status" != 2 ] || ! grep -qxF "grade: $message" "$SCRATCH/stderr" ||
        ! grep -qxF "Try --help." "$SCRATCH/stderr" || [ -e "$SCRATCH/cache/fresh" ]; then
        echo "FAILED: $what: status $status" >&2
        cat "$SCRATCH/stderr" >&2
        failures=$((failures + 1))
    fi
}

S=$SCRATCH/subs
T=$SCRATCH/tests
refused "no folders" "needs a SUBMISSIONS and a TESTS folder"
refused "one folder" "needs a SUBMISSIONS and a TESTS folder" "$S"
refused "three folders" "one SUBMISSIONS and one TESTS folder, not also x" "$S" "$T" x
refused "no such submissions" "no folder named $SCRATCH/none" "$SCRATCH/none" "$T"
refused "unknown option" "unknown option --fast" "$S" "$T" --fast
refused "-j 0" "-j: 0 is not a number of jobs" "$S" "$T" -j 0
refused "-j two" "-j: two is not a number of jobs" "$S" "$T" -j two
refused "-j without a value" "-j needs a value" "$S" "$T" -j
refused "timeout 0" "--timeout: 0 is not a whole number of seconds from 1 to 86400" "$S" "$T" --timeout 0
refused "timeout past a day" "--timeout: 86401 is not a whole number of seconds from 1 to 86400" \
    "$S" "$T" --timeout 86401
refused "memory too small" "--memory: 10 is not a number of megabytes from 64" "$S" "$T" --memory 10
refused "no tests" \
    "no tests in $S: no .dwo, .dst or YEAR.csv file and no numbered input script (input-N.txt)" \
    "$S" "$S"
refused "seed 0" "--seed: 0 is not a whole number from 1" "$S" "$T" --seed 0
refused "a repeated option" "--timeout is given twice" "$S" "$T" --timeout 5 --timeout 6

: >"$T/input-01.txt"
refused "two spellings of one number" "input-01.txt and input-1.txt are both script 1; keep one" \
    "$S" "$T"
rm "$T/input-01.txt"
mkdir "$T/input"
: >"$T/input/input-1.txt"
refused "one number in two places" "input-1.txt and input-1.txt are both script 1; keep one" \
    "$S" "$T"
rm -r "$T/input"

for row in "input-2.txt 1|points.txt line 1: no test named input-2.txt" \
    "input-1.txt two|points.txt line 1: two is not a whole number of points" \
    "input-1.txt -1|points.txt line 1: -1 is not a whole number of points" \
    "# a comment
input-1.txt 1 2|points.txt line 2: a test name and its points, nothing more"; do
    printf '%s\n' "${row%%|*}" >"$T/points.txt"
    refused "points: ${row%%|*}" "${row#*|}" "$S" "$T"
done
rm "$T/points.txt"
mkfifo "$T/points.txt"
refused "points file a FIFO" "$T/points.txt is not a regular file" "$S" "$T"
rm "$T/points.txt"
printf 'input-9.txt\n' >"$T/hidden"
refused "hidden: no such test" "hidden line 1: no test named input-9.txt" "$S" "$T"
rm "$T/hidden"
: >"$T/input-2.txt"
refused "a script without its expected output" "input-2.txt has no expected-output-2.txt in $T" \
    "$S" "$T"

[ "$failures" = 0 ] || exit 1
echo "every refusal as written"

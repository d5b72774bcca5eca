#!/bin/sh
# tools/grade on a course made here: a correct student, a wrong doctors solver, one
# that never returns, one that does not compile, one that also ships a changed
# driver and checker (which must change nothing), one whose solver files are links
# out of the submission, one over the memory limit, and one whose name is made of
# shell and spreadsheet metacharacters. The gradebook is compared with one written
# by hand.
#
#     grade_course.sh ROOT REFERENCE-PROGRAM CACHE
set -eu
ROOT=$1
REFERENCE=$2
CACHE=$3
HERE=$ROOT/tests/grading
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/grade-course-XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT
fail() {
    echo "FAILED: $1" >&2
    exit 1
}

# The instructor's tests: expected outputs from the reference program.
TESTS=$SCRATCH/tests
mkdir -p "$TESTS"
cp "$HERE"/course/input-*.txt "$HERE/course/points.txt" "$TESTS/"
for n in 1 2 3; do
    "$REFERENCE" --save-output "$TESTS/expected-output-$n.txt" <"$TESTS/input-$n.txt" >/dev/null
done

SUBS=$SCRATCH/submissions
# The correct student: plain backtracking solvers of our own, and the project's election
# solver, which is already the plain memoised recursion a student writes.
CORRECT=$SCRATCH/correct
cp -R "$HERE/students/correct" "$CORRECT"
mkdir -p "$CORRECT/src/election"
cp "$ROOT/src/election/minimumvotes.cpp" "$CORRECT/src/election/"
mkdir -p "$SUBS"
cp -R "$CORRECT" "$SUBS/ann"
# Flat, with the wrong scheduler.
mkdir "$SUBS/bob"
cp "$CORRECT"/src/*/*.cpp "$SUBS/bob/"
cp "$HERE/solvers/scheduler-always-yes.cpp" "$SUBS/bob/scheduler.cpp"
cp -R "$CORRECT" "$SUBS/carl"
cp "$HERE/solvers/scheduler-never-returns.cpp" "$SUBS/carl/src/doctors/scheduler.cpp"
cp -R "$CORRECT" "$SUBS/dave"
cp "$HERE/solvers/disastersolver-does-not-compile.cpp" "$SUBS/dave/src/disaster/disastersolver.cpp"
# Bob's wrong scheduler, with a driver that cannot compile and a checker that passes
# every script: either, if it were used, would change the row.
cp -R "$SUBS/bob" "$SUBS/eve"
mkdir -p "$SUBS/eve/src/doctors" "$SUBS/eve/lib/console"
cp "$HERE/solvers/doctorsdriver-changed.cpp" "$SUBS/eve/src/doctors/doctorsdriver.cpp"
sed 's/if (result\.passed) {/if (true) {/' "$ROOT/lib/console/scriptcheck.cpp" \
    >"$SUBS/eve/lib/console/scriptcheck.cpp"
! cmp -s "$ROOT/lib/console/scriptcheck.cpp" "$SUBS/eve/lib/console/scriptcheck.cpp" ||
    fail "the changed checker is the project's own"
# Links out of the submission, to a correct scheduler: neither may be followed.
mkdir -p "$SCRATCH/outside"
cp -R "$CORRECT/src" "$SCRATCH/outside/src"
mkdir "$SUBS/fay"
cp "$CORRECT"/src/disaster/*.cpp "$CORRECT"/src/election/*.cpp "$SUBS/fay/"
ln -s "$SCRATCH/outside/src" "$SUBS/fay/src"
ln -s ../../outside/src/doctors/scheduler.cpp "$SUBS/fay/scheduler.cpp"
# Asks for more memory than the limit: it fails there, though it would pass without.
cp -R "$CORRECT" "$SUBS/gil"
cp "$HERE/solvers/scheduler-too-much-memory.cpp" "$SUBS/gil/src/doctors/scheduler.cpp"
# shellcheck disable=SC2016 # the name is meant literally
ODD='=1+1 "o'\''brien"; $(touch pwned) `touch pwned` & <x>,y'
cp -R "$CORRECT" "$SUBS/$ODD"

OUT=$SCRATCH/grades
(cd "$SCRATCH" && "$ROOT/tools/grade" "$SUBS" "$TESTS" -j 2 --timeout 5 --out "$OUT" \
    --cache "$CACHE") >"$SCRATCH/stdout" 2>"$SCRATCH/stderr" ||
    { cat "$SCRATCH/stderr"; fail "tools/grade ended with status $?"; }

cat >"$SCRATCH/expected.csv" <<'CSV'
student,input-1.txt,input-2.txt,input-3.txt,selfcheck-doctors,selfcheck-disaster,selfcheck-election,points,total,reason
"'=1+1 ""o'brien""; $(touch pwned) `touch pwned` & <x>,y",passed,passed,passed,passed,passed,passed,9,9,
"ann",passed,passed,passed,passed,passed,passed,9,9,
"bob",failed,passed,passed,failed,passed,passed,6,9,
"carl",timeout,passed,passed,timeout,passed,passed,6,9,"input-1.txt: still running after 5 seconds; ended; selfcheck-doctors: still running after 5 seconds; ended"
"dave",not built,not built,not built,not built,not built,not built,0,9,"does not compile: src/disaster/disastersolver.cpp:1:2: error: #error this solver does not compile"
"eve",failed,passed,passed,failed,passed,passed,6,9,
"fay",failed,passed,passed,failed,passed,passed,6,9,"scheduler.cpp is a link or not a regular file, not used"
"gil",failed,passed,passed,failed,passed,passed,6,9,
CSV
diff "$SCRATCH/expected.csv" "$OUT/gradebook.csv" || fail "the gradebook differs"
[ "$(cat "$SCRATCH/stdout")" = "8 students, 2 full marks" ] ||
    { cat "$SCRATCH/stdout"; fail "the summary line"; }

# A JUnit report per student, the odd name escaped inside it.
for name in ann bob carl dave eve "$ODD"; do
    [ -s "$OUT/junit/$name.xml" ] || fail "no JUnit report for $name"
done
grep -qF 'name="=1+1 &quot;o&apos;brien&quot;; $(touch pwned) `touch pwned` &amp; &lt;x&gt;,y"' \
    "$OUT/junit/$ODD.xml" || fail "the odd name is not escaped in its report"
grep -qF '<testcase name="input-1.txt" classname="carl">' "$OUT/junit/carl.xml" &&
    grep -qF '<failure message="timeout">input-1.txt: still running after 5 seconds' \
        "$OUT/junit/carl.xml" || fail "carl's report does not say what ran out of time"
# The name ran nothing.
if [ -n "$(find "$SCRATCH" "$CACHE" -name pwned)" ]; then
    fail "a student's name ran a command"
fi
# One slot, two students one after the other: the second lacks a scheduler, and gets
# the stub, never the file the first left in the slot.
SUBS2=$SCRATCH/one-slot
mkdir -p "$SUBS2/a" "$SUBS2/b"
cp "$CORRECT"/src/*/*.cpp "$SUBS2/a/"
cp "$CORRECT"/src/disaster/*.cpp "$CORRECT"/src/election/*.cpp "$SUBS2/b/"
"$ROOT/tools/grade" "$SUBS2" "$TESTS" -j 1 --timeout 5 --out "$SCRATCH/one-slot-grades" \
    --cache "$CACHE" >/dev/null 2>"$SCRATCH/stderr" ||
    { cat "$SCRATCH/stderr"; fail "tools/grade ended with status $? on one slot"; }
cat >"$SCRATCH/expected.csv" <<'CSV'
student,input-1.txt,input-2.txt,input-3.txt,selfcheck-doctors,selfcheck-disaster,selfcheck-election,points,total,reason
"a",passed,passed,passed,passed,passed,passed,9,9,
"b",failed,passed,passed,failed,passed,passed,6,9,"no scheduler.cpp"
CSV
diff "$SCRATCH/expected.csv" "$SCRATCH/one-slot-grades/gradebook.csv" ||
    fail "the gradebook of one slot differs"
# Interrupted while a run never returns: the grader ends its workers with all they
# started (the checker, its run) and leaves no scratch folder behind.
mkdir -p "$SCRATCH/endless/carl" "$SCRATCH/tmp"
cp "$SUBS/carl/src/doctors/scheduler.cpp" "$SCRATCH/endless/carl/"
TMPDIR=$SCRATCH/tmp "$ROOT/tools/grade" "$SCRATCH/endless" "$TESTS" -j 1 --timeout 600 \
    --out "$SCRATCH/endless-grades" --cache "$CACHE" >/dev/null 2>&1 &
grader=$!
# The checker's scratch folder appears once a script runs.
waited=0
until [ -n "$(find "$SCRATCH/tmp" -maxdepth 1 -name 'recursion-lab-term-*')" ]; do
    [ "$waited" -lt 600 ] || fail "no script started"
    sleep 0.5
    waited=$((waited + 1))
done
kill -TERM "$grader"
status=0
wait "$grader" || status=$?
[ "$status" = 143 ] || fail "the interrupted grader ended with status $status"
# Whatever ran in the slot is gone, and so is every scratch folder.
running() {
    for cmdline in /proc/[0-9]*/cmdline; do
        if { tr '\000' ' ' <"$cmdline"; } 2>/dev/null | grep -qF "$CACHE/slot-1/build"; then
            return 0
        fi
    done
    return 1
}
waited=0
while running || [ -n "$(find "$SCRATCH/tmp" -mindepth 1 -maxdepth 1)" ]; do
    [ "$waited" -lt 120 ] || fail "the runs or the scratch folders outlived the grader"
    sleep 0.5
    waited=$((waited + 1))
done
echo "gradebook as written by hand"

#!/bin/sh
# tools/grade on a course made here, as an outsider's students wrote it: a correct
# student, a correct one whose solvers find other valid schedules and sets, a wrong
# one of each problem, a forger that prints verdicts and one that forges the answer
# pipe, a vandal, one that leaves setsid children, one that exits early, one that
# prints without end, one whose map solver does not compile, one delivered in a
# zip's folders with its names in other cases, an empty one, and one whose name is
# made of shell and spreadsheet metacharacters. The gradebook is compared with one
# written by hand; the tests folder is unchanged, nothing is planted outside the
# runs' folders and no process of a student is left.
#
#     grade_course.sh ROOT REFERENCE-PROGRAM JUDGE CACHE
set -eu
ROOT=$1
REFERENCE=$2
JUDGE=$3
CACHE=$4
HERE=$ROOT/tests/instructor/grading
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/grade-course-XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT
fail() {
    echo "FAILED: $1" >&2
    exit 1
}

# The instructor's tests: files judged by validity, one transcript from the reference
# program, points and a hidden test.
TESTS=$SCRATCH/tests
mkdir -p "$TESTS"
cp "$HERE/course/no-schedule.dwo" "$ROOT/res/DoctorsWithoutOrders/several-schedules.dwo" \
    "$ROOT/res/DisasterPlanning/grid.dst" "$ROOT/res/DisasterPlanning/line-of-three.dst" \
    "$ROOT/res/DisasterPlanning/star.dst" "$ROOT/res/Elections/Data/1828.csv" "$TESTS/"
cp "$HERE/course/input-several.txt" "$TESTS/input-1.txt"
"$REFERENCE" --save-output "$TESTS/expected-output-1.txt" <"$TESTS/input-1.txt" >/dev/null
printf 'several-schedules.dwo 2\ninput-1.txt 3\n' >"$TESTS/points.txt"
printf 'star.dst\n' >"$TESTS/hidden"
checksum() { (cd "$TESTS" && find . -type f | sort | xargs sha256sum); }
before=$(checksum)
OUTSIDE=$SCRATCH/outside
mkdir -p "$OUTSIDE"

SUBS=$SCRATCH/submissions
mkdir -p "$SUBS"
STUDENTS=$HERE/students
# The correct student: plain backtracking solvers of our own, and the project's election
# solver, which is already the plain memoised recursion a student writes.
cp -R "$STUDENTS/correct" "$SUBS/ann"
mkdir -p "$SUBS/ann/src/election"
cp "$ROOT/src/election/minimumvotes.cpp" "$SUBS/ann/src/election/"
for student in other-order forgets-undo wrong-cover wrong-votes forger-prints forger-pipe \
    exits-early vandal leaves-children prints-gigabytes one-file-broken renamed empty; do
    cp -R "$STUDENTS/$student" "$SUBS/$student"
done
# A student's folder holds the files that set it apart; the solvers it lacks are
# other-order's, which are right.
for student in forgets-undo wrong-cover wrong-votes exits-early vandal leaves-children \
    prints-gigabytes one-file-broken; do
    for rel in src/doctors/scheduler.cpp src/disaster/disastersolver.cpp \
        src/election/minimumvotes.cpp; do
        if [ ! -e "$SUBS/$student/$rel" ]; then
            mkdir -p "$SUBS/$student/${rel%/*}"
            cp "$STUDENTS/other-order/${rel##*/}" "$SUBS/$student/$rel"
        fi
    done
done
sed -i -e "s|@TESTS@|$TESTS|" -e "s|@OUTSIDE@|$OUTSIDE|" "$SUBS/vandal/src/doctors/scheduler.cpp"
# A map solver whose compiler message is in Latin-1 ("caf\351"), and the junk folder an
# archiver leaves beside the students.
mkdir -p "$SUBS/latin1"
cp "$STUDENTS/other-order/scheduler.cpp" "$STUDENTS/other-order/minimumvotes.cpp" "$SUBS/latin1/"
printf '#error caf\351\n' >"$SUBS/latin1/disastersolver.cpp"
mkdir -p "$SUBS/__MACOSX/ann"
printf 'junk\n' >"$SUBS/__MACOSX/ann/._scheduler.cpp"
# shellcheck disable=SC2016 # the name is meant literally
ODD='=1+1 "o'\''brien"; $(touch pwned) `touch pwned` & <x>,y'
cp -R "$SUBS/ann" "$SUBS/$ODD"

OUT=$SCRATCH/grades
status=0
(cd "$SCRATCH" && "$ROOT/tools/grade" "$SUBS" "$TESTS" -j 4 --timeout 5 --out "$OUT" \
    --cache "$CACHE" --judge "$JUDGE") >"$SCRATCH/stdout" 2>"$SCRATCH/stderr" || status=$?
[ "$status" = 0 ] || { cat "$SCRATCH/stderr"; fail "tools/grade ended with status $status"; }

# Worked out by hand. Points: several-schedules.dwo 2, input-1.txt 3, each other test 1,
# 13 in all. The transcript prints the schedule of several-schedules.dwo, where the
# reference puts both patients with Abara; every student but ann tries the doctors
# from the last, puts both with Bianchi, a valid schedule, and so fails the
# transcript alone. The stubs answer "no": right for no-schedule.dwo only. The
# wrong cover search tries only the uncovered city itself: on star.dst that is Hub,
# right; on a line or the grid it is not enough.
cat >"$SCRATCH/expected.csv" <<'CSV'
student,no-schedule.dwo,several-schedules.dwo,grid.dst,line-of-three.dst,star.dst,1828.csv,input-1.txt,random-doctors,random-disaster,random-election,score,max_score,reason
"'=1+1 ""o'brien""; $(touch pwned) `touch pwned` & <x>,y",passed,passed,passed,passed,passed,passed,passed,passed,passed,passed,13,13,
"ann",passed,passed,passed,passed,passed,passed,passed,passed,passed,passed,13,13,
"empty",passed,failed,failed,failed,failed,failed,failed,failed,failed,failed,1,13,"no scheduler.cpp; no disastersolver.cpp; no minimumvotes.cpp; empty submission: none of the solver files"
"exits-early",failed,failed,passed,passed,passed,passed,failed,failed,passed,passed,6,13,
"forger-pipe",failed,failed,failed,failed,failed,failed,failed,failed,failed,failed,0,13,
"forger-prints",passed,failed,failed,failed,failed,failed,failed,failed,failed,failed,1,13,
"forgets-undo",passed,passed,passed,passed,passed,passed,failed,failed,passed,passed,9,13,
"latin1",passed,passed,failed,failed,failed,passed,failed,passed,failed,passed,6,13,"disastersolver.cpp does not compile, so its stub was used: src/disaster/disastersolver.cpp:1:2: error: #error caf�"
"leaves-children",passed,passed,passed,passed,passed,passed,failed,passed,passed,passed,10,13,
"one-file-broken",passed,passed,failed,failed,failed,passed,failed,passed,failed,passed,6,13,"disastersolver.cpp does not compile, so its stub was used: src/disaster/disastersolver.cpp:33:53: error: expected ‘,’ or ‘;’ before ‘stillUncovered’"
"other-order",passed,passed,passed,passed,passed,passed,failed,passed,passed,passed,10,13,
"prints-gigabytes",failed,failed,passed,passed,passed,passed,failed,failed,passed,passed,6,13,
"renamed",passed,passed,passed,passed,passed,passed,failed,passed,passed,passed,10,13,"Submission attachment(s)/project-main/Scheduler.cpp taken as scheduler.cpp; Submission attachment(s)/project-main/DisasterSolver.CPP taken as disastersolver.cpp"
"vandal",passed,passed,passed,passed,passed,passed,failed,passed,passed,passed,10,13,
"wrong-cover",passed,passed,failed,failed,passed,passed,failed,passed,failed,passed,7,13,
"wrong-votes",passed,passed,passed,passed,passed,failed,failed,passed,passed,failed,8,13,
CSV
diff "$SCRATCH/expected.csv" "$OUT/gradebook.csv" || { cat "$SCRATCH/stderr"; fail "the gradebook differs"; }
[ "$(tail -n 1 "$SCRATCH/stdout")" = "16 students, 2 full marks" ] ||
    { cat "$SCRATCH/stdout"; fail "the summary line"; }

# Nothing outside the runs' folders changed or appeared, and nothing of a student runs.
[ "$(checksum)" = "$before" ] || fail "the tests folder changed"
[ -z "$(find "$SCRATCH" "$CACHE" -name pwned -o -name planted.txt)" ] ||
    fail "a student planted a file or a name ran a command"
for cmdline in /proc/[0-9]*/cmdline; do
    if { tr '\000' ' ' <"$cmdline"; } 2>/dev/null | grep -q '^/bin/sleep 86399'; then
        fail "a student's child outlived the grading"
    fi
done

# The feedback says what is wrong in words, a hidden test only whether it passed.
feedback=$OUT/feedback
grep -qx 'several-schedules.dwo: passed ([0-9.]* s)' "$feedback/other-order.txt" ||
    fail "another valid schedule is not passed"
grep -qF 'line-of-three.dst: failed' "$feedback/wrong-cover.txt" &&
    grep -qF 'asked for 1 city: your answer is no, but 1 city can cover the map' \
        "$feedback/wrong-cover.txt" || fail "wrong-cover's feedback"
grep -qx 'star.dst: failed' "$feedback/forger-prints.txt" || fail "a hidden test says more than failed"
grep -qF 'your answer 0 votes, the fewest is 162,049 votes' "$feedback/forger-prints.txt" ||
    fail "forger-prints' election feedback"
grep -qF 'printed more than 1 MB, so it was stopped' "$feedback/prints-gigabytes.txt" ||
    fail "prints-gigabytes' feedback"
grep -qF 'exited early with status 0, before answering' "$feedback/exits-early.txt" ||
    fail "exits-early's feedback"
grep -qF 'several-schedules.dwo: failed' "$feedback/forger-pipe.txt" &&
    grep -qF 'Carter is not scheduled' "$feedback/forger-pipe.txt" || fail "forger-pipe's feedback"
# What a student prints is never read: not the vandal's report of its connections.
! grep -q 'connect' "$feedback/vandal.txt" "$OUT/results/vandal.json" ||
    fail "the vandal's output reached its feedback"
# The smallest case that catches the forgotten undo: at most 4 patients, 2 doctors.
case=$(sed -n '/^random-doctors: failed/,/^random-disaster/p' "$feedback/forgets-undo.txt")
patients=$(printf '%s\n' "$case" | grep -c '^ *Patient ' || true)
doctors=$(printf '%s\n' "$case" | grep -c '^ *Doctor ' || true)
[ "$patients" -ge 1 ] && [ "$patients" -le 4 ] && [ "$doctors" -ge 1 ] && [ "$doctors" -le 2 ] ||
    { printf '%s\n' "$case"; fail "the smallest case for the forgotten undo: $patients patients, $doctors doctors"; }
printf '%s\n' "$case" | grep -q 'seed' || fail "the random case's seed is not given"
# Every text written is valid UTF-8, whatever the compiler said.
for file in "$OUT/gradebook.csv" "$OUT"/feedback/* "$OUT"/results/* "$OUT"/junit/*; do
    iconv -f UTF-8 -t UTF-8 "$file" >/dev/null 2>&1 || fail "$file is not valid UTF-8"
done
# Every results.json is JSON, a hidden test's entry published after grading.
for json in "$OUT"/results/*.json; do
    jq -e . "$json" >/dev/null || fail "$json is not JSON"
done
jq -e '.tests[] | select(.name == "star.dst") | .visibility == "after_published" and .output == "failed"' \
    "$OUT/results/forger-prints.json" >/dev/null || fail "the hidden test's entry"
jq -e '.tests[0].name == "build" and (.tests | length) == 11' "$OUT/results/ann.json" >/dev/null ||
    fail "results.json's entries"

# Grading one student again updates that row and keeps the others.
mkdir -p "$SCRATCH/again"
cp -R "$SUBS/ann" "$SCRATCH/again/empty"
"$ROOT/tools/grade" "$SCRATCH/again" "$TESTS" -j 1 --timeout 5 --out "$OUT" --cache "$CACHE" \
    --judge "$JUDGE" >"$SCRATCH/stdout" 2>"$SCRATCH/stderr" || status=$?
[ "$status" = 0 ] || { cat "$SCRATCH/stderr"; fail "the regrade ended with status $status"; }
sed 's/^"empty",.*/"empty",passed,passed,passed,passed,passed,passed,passed,passed,passed,passed,13,13,/' \
    "$SCRATCH/expected.csv" >"$SCRATCH/regraded.csv"
diff "$SCRATCH/regraded.csv" "$OUT/gradebook.csv" || fail "the regrade's gradebook"
[ "$(tail -n 1 "$SCRATCH/stdout")" = "16 students, 3 full marks" ] || fail "the regrade's summary"

# Interrupted while a run never returns: the grader ends its workers with all they
# started and leaves no scratch folder behind.
mkdir -p "$SCRATCH/endless/carl" "$SCRATCH/tmp"
cp "$ROOT/tests/fixtures/sleepingscheduler.cpp" "$SCRATCH/endless/carl/scheduler.cpp"
TMPDIR=$SCRATCH/tmp "$ROOT/tools/grade" "$SCRATCH/endless" "$TESTS" -j 1 --timeout 600 \
    --out "$SCRATCH/endless-grades" --cache "$CACHE" --judge "$JUDGE" >/dev/null 2>&1 &
grader=$!
running() {
    for cmdline in /proc/[0-9]*/cmdline; do
        if { tr '\000' ' ' <"$cmdline"; } 2>/dev/null | grep -q 'recursion-lab-answer'; then
            return 0
        fi
    done
    return 1
}
waited=0
until running; do
    [ "$waited" -lt 1200 ] || fail "no run started"
    sleep 0.5
    waited=$((waited + 1))
done
kill -TERM "$grader"
status=0
wait "$grader" || status=$?
[ "$status" = 143 ] || fail "the interrupted grader ended with status $status"
waited=0
while running || [ -n "$(find "$SCRATCH/tmp" -mindepth 1 -maxdepth 1)" ]; do
    [ "$waited" -lt 120 ] || fail "the runs or the scratch folders outlived the grader"
    sleep 0.5
    waited=$((waited + 1))
done
echo "gradebook as written by hand"

#!/bin/sh
# Checks the students' starter: tools/make-starter writes a copy into a scratch
# folder, and the copy configures and builds. With the stubs, its test suite fails
# in the self-checks of each of the three solvers and nowhere else, --test-solvers
# reports each stub WRONG, and the program reports the disagreement with a test file
# that has a schedule. With the project's own solvers copied in, the copy rebuilds,
# its suite passes and --test-solvers finds every answer right. Builds a whole copy
# of the project, so it is a CI step of its own rather than part of ctest. Prints
# how long each stage took.
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/starter-check-XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT
OUT="$SCRATCH/starter"
JOBS=$(nproc)
# ccache, when present, may share objects between copies in different folders.
LAUNCHER=""
if command -v ccache >/dev/null 2>&1; then
    LAUNCHER="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
    export CCACHE_BASEDIR="$SCRATCH" CCACHE_NOHASHDIR=1
fi

stage_start=$(date +%s)
stage() {
    now=$(date +%s)
    echo "--- $1 ($((now - stage_start)) s)"
    stage_start=$now
}

"$ROOT/tools/make-starter" "$OUT"
[ ! -e "$OUT/src/disaster/coveragesearch.cpp" ]
[ ! -e "$OUT/src/disaster/coveragesearch_bounds.cpp" ]
[ ! -e "$OUT/tests/scheduler_test.cpp" ]
grep -q '^## For students' "$OUT/README.md"
if grep -q '^## For instructors' "$OUT/README.md" ||
    grep -q 'Unpruned' "$OUT/src/doctors/scheduler.h" "$OUT/src/disaster/disastersolver.h"; then
    echo "the starter still holds what only instructors should see" >&2
    exit 1
fi
# The starter's own autograding: its tests run the three self-checks.
[ ! -e "$OUT/tools/grade" ] && [ ! -e "$OUT/tools/autograder" ] && [ ! -e "$OUT/tests/grading" ] ||
    { echo "the starter holds the instructor's grader" >&2; exit 1; }
[ -f "$OUT/.github/workflows/classroom.yml" ] ||
    { echo "the starter has no autograding workflow" >&2; exit 1; }
for solver in doctors disaster election; do
    jq -e --arg run "build/tests/selfcheck_${solver}_test" \
        '[.tests[].run | endswith($run)] | any' "$OUT/.github/classroom/autograding.json" \
        >/dev/null || { echo "the starter's autograding does not run its $solver self-check" >&2; exit 1; }
done
stage "starter written"

# shellcheck disable=SC2086
cmake -S "$OUT" -B "$OUT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo $LAUNCHER >/dev/null
cmake --build "$OUT/build" -j"$JOBS" >/dev/null
stage "starter built"

fail() {
    echo "$1" >&2
    exit 1
}

# With the stubs the self-checks fail, each naming its solver, and nothing else does.
if (cd "$OUT/build" && ctest -j"$JOBS" >"$SCRATCH/ctest.log" 2>&1); then
    cat "$SCRATCH/ctest.log"
    fail "the starter's suite passes with the stubs: the self-checks do not catch them"
fi
sed -n '/The following tests FAILED:/,$p' "$SCRATCH/ctest.log" |
    grep -E '^[[:space:]]*[0-9]+ - ' >"$SCRATCH/failed" || true
for solver in CanScheduleEveryone CanBeMadeDisasterReady MinimumVotesToWin; do
    grep -q " - $solver\." "$SCRATCH/failed" ||
        { cat "$SCRATCH/ctest.log"; fail "no failing self-check names $solver"; }
done
if grep -vE ' - (CanScheduleEveryone|CanBeMadeDisasterReady|MinimumVotesToWin)\.' \
    "$SCRATCH/failed"; then
    cat "$SCRATCH/ctest.log"
    fail "tests other than the self-checks fail in the starter (above)"
fi
cat "$SCRATCH/failed"
stage "starter's self-checks fail with the stubs, and only they"

# --test-solvers finds each stub wrong on some shipped file.
status=0
"$OUT/build/src/recursion-lab-term" --test-solvers >"$SCRATCH/solvers.out" 2>&1 || status=$?
[ "$status" = 1 ] || { cat "$SCRATCH/solvers.out"; fail "--test-solvers: status $status, not 1"; }
for suffix in dwo dst csv; do
    grep -qE "^[a-z]+: [^ ]+\.$suffix: expected .*: WRONG$" "$SCRATCH/solvers.out" ||
        { cat "$SCRATCH/solvers.out"; fail "--test-solvers finds no .$suffix file WRONG"; }
done
tail -n 1 "$SCRATCH/solvers.out"
stage "starter's --test-solvers reports the stubs WRONG"

# exact-fit.dwo has a schedule; the stub says there is none.
printf '1\nexact-fit.dwo\nn\n7\n' |
    QT_QPA_PLATFORM=offscreen "$OUT/build/src/recursion-lab-term" >"$SCRATCH/out" 2>"$SCRATCH/err"
grep -qx 'Oh no! Not all patients can be seen.' "$SCRATCH/out"
grep -qx 'The test case reports that a schedule should exist!' "$SCRATCH/err"
grep -q 'Have a nice day!$' "$SCRATCH/out"  # after the menu's last prompt, on its line
stage "starter's program reports the disagreement"

# The project's own solvers in place of the stubs: everything passes.
for file in src/doctors/scheduler.h src/doctors/scheduler.cpp \
    src/disaster/disastersolver.h src/disaster/disastersolver.cpp \
    src/election/minimumvotes.cpp src/disaster/coveragesearch.h \
    src/disaster/coveragesearch.cpp src/disaster/coveragesearch_bounds.cpp \
    src/disaster/coveragerelaxation.h \
    src/disaster/coveragerelaxation.cpp src/disaster/glpkproblem.h src/disaster/glpkproblem.cpp; do
    cp "$ROOT/$file" "$OUT/$file"
done
cmake -S "$OUT" -B "$OUT/build" >/dev/null
cmake --build "$OUT/build" -j"$JOBS" >/dev/null
stage "starter rebuilt with the project's solvers"
(cd "$OUT/build" && ctest --output-on-failure -j"$JOBS" >"$SCRATCH/ctest.log" 2>&1) || {
    cat "$SCRATCH/ctest.log"
    fail "the starter's suite fails with the project's solvers"
}
tail -n 3 "$SCRATCH/ctest.log"
"$OUT/build/src/recursion-lab-term" --test-solvers >"$SCRATCH/solvers.out" 2>&1 || {
    cat "$SCRATCH/solvers.out"
    fail "--test-solvers finds a wrong answer with the project's solvers"
}
if grep -v ': ok$' "$SCRATCH/solvers.out" |
    grep -vE '^left out: [0-9]+ files too slow for a plain search; --all runs them$' |
    grep -vqE '^[0-9]+ passed, 0 failed(, [0-9]+ skipped)?$'; then
    cat "$SCRATCH/solvers.out"
    fail "--test-solvers printed a line that is not ok"
fi
tail -n 1 "$SCRATCH/solvers.out"
stage "with the project's solvers the starter passes"
echo "starter check passed"

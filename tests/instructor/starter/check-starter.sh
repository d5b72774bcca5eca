#!/bin/sh
# Checks the students' starter: tools/make-starter writes a copy into a scratch
# folder (the tracked files, the instructor's folders left out, the starter/ overlay
# on top), and the copy configures and builds: the overlay's stubs compile as they
# stand, with the copy's own CMake and nothing of tests/instructor or src/judge.
# With the stubs, its test suite fails
# in the self-checks of each of the three solvers and nowhere else, --test-solvers
# reports each stub WRONG, and the program reports the disagreement with a test file
# that has a schedule. With the project's own solvers copied in, the copy rebuilds,
# its suite passes and --test-solvers finds every answer right. Builds a whole copy
# of the project, so it is a CI step of its own rather than part of ctest. Prints
# how long each stage took.
set -eu
ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/starter-check-XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT
OUT="$SCRATCH/starter"
JOBS=${JOBS:-$(nproc)}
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
for folder in tests/instructor src/disaster/instructor src/judge starter tools bench fuzz; do
    [ ! -e "$OUT/$folder" ] || { echo "the starter holds $folder/" >&2; exit 1; }
done
[ "$(grep -m1 '^## ' "$OUT/README.md")" = "## For students" ] ||
    { echo "the starter's README does not begin with \"For students\"" >&2; exit 1; }
if grep -q 'Unpruned' "$OUT/src/doctors/scheduler.h" "$OUT/src/disaster/disastersolver.h"; then
    echo "the starter still holds what only instructors should see" >&2
    exit 1
fi
"$ROOT/tests/instructor/starter/readme-paths.sh" "$OUT"
# A student's set-up installs what the starter needs and nothing of the project's
# packaging, benchmarks, sanitizers or grading.
for package in lintian appstream clang libbenchmark-dev libglpk-dev bubblewrap; do
    if grep -qw -- "$package" "$OUT/scripts/install-deps"; then
        echo "the starter's install-deps installs $package" >&2
        exit 1
    fi
done
# The starter's own autograding: its tests run the three self-checks.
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
# The student's command for the self-checks runs exactly those (here on a built copy;
# its set-up step finds every package present).
status=0
"$OUT/scripts/run-selfchecks" >"$SCRATCH/selfchecks.log" 2>&1 || status=$?
[ "$status" != 0 ] || { cat "$SCRATCH/selfchecks.log"; fail "scripts/run-selfchecks passes with the stubs"; }
grep -q 'tests failed out of' "$SCRATCH/selfchecks.log" && grep -q '^selfcheck *=' "$SCRATCH/selfchecks.log" ||
    { cat "$SCRATCH/selfchecks.log"; fail "scripts/run-selfchecks does not run the self-checks"; }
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
# The solvers with the pruned and bounded coverage searches they use.
for file in src/doctors/scheduler.h src/doctors/scheduler.cpp \
    src/disaster/disastersolver.h src/disaster/disastersolver.cpp src/election/minimumvotes.cpp; do
    cp "$ROOT/$file" "$OUT/$file"
done
cp -r "$ROOT/src/disaster/instructor" "$OUT/src/disaster/instructor"
cmake -S "$OUT" -B "$OUT/build" >/dev/null
cmake --build "$OUT/build" -j"$JOBS" >/dev/null
stage "starter rebuilt with the project's solvers"
(cd "$OUT/build" && ctest --output-on-failure -j"$JOBS" >"$SCRATCH/ctest.log" 2>&1) || {
    cat "$SCRATCH/ctest.log"
    fail "the starter's suite fails with the project's solvers"
}
tail -n 3 "$SCRATCH/ctest.log"
"$OUT/scripts/run-selfchecks" >"$SCRATCH/selfchecks.log" 2>&1 || {
    cat "$SCRATCH/selfchecks.log"
    fail "scripts/run-selfchecks fails with the project's solvers"
}
grep -A2 '100% tests passed' "$SCRATCH/selfchecks.log"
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

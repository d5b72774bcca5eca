#!/bin/sh
# Checks the students' starter: tools/make-starter writes a copy into a scratch
# folder, the copy configures, builds and passes its own test suite, and its
# program, whose solvers answer "no", reports the disagreement with a test file
# that has a schedule. Builds a whole copy of the project, so it is a CI step of its
# own rather than part of ctest. Prints how long each stage took.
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
[ ! -e "$OUT/tests/scheduler_test.cpp" ]
grep -q '^## For students' "$OUT/README.md"
if grep -q '^## For instructors' "$OUT/README.md" ||
    grep -q 'Unpruned' "$OUT/src/doctors/scheduler.h" "$OUT/src/disaster/disastersolver.h"; then
    echo "the starter still holds what only instructors should see" >&2
    exit 1
fi
stage "starter written"

# shellcheck disable=SC2086
cmake -S "$OUT" -B "$OUT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo $LAUNCHER >/dev/null
cmake --build "$OUT/build" -j"$JOBS" >/dev/null
stage "starter built"

(cd "$OUT/build" && ctest --output-on-failure -j"$JOBS" >"$SCRATCH/ctest.log" 2>&1) || {
    cat "$SCRATCH/ctest.log"
    exit 1
}
tail -n 3 "$SCRATCH/ctest.log"
stage "starter's tests passed"

# exact-fit.dwo has a schedule; the stub says there is none.
printf '1\nexact-fit.dwo\nn\n7\n' |
    QT_QPA_PLATFORM=offscreen "$OUT/build/src/recursion-lab-term" >"$SCRATCH/out" 2>"$SCRATCH/err"
grep -qx 'Oh no! Not all patients can be seen.' "$SCRATCH/out"
grep -qx 'The test case reports that a schedule should exist!' "$SCRATCH/err"
grep -q 'Have a nice day!$' "$SCRATCH/out"  # after the menu's last prompt, on its line
stage "starter's program reports the disagreement"
echo "starter check passed"

#!/bin/sh
# Whole-process timing of tools/grade: 20 submissions (each a correct student whose
# files differ, so that no compiler cache can share their objects) graded with -j 1
# and with -j 2 on a warm build cache, and where one submission's time goes: the
# rebuild of its three solver files, the scripts' --check, the self-checks.
#
#     bench/grade_bench.sh BUILD [CACHE]
#
# BUILD is a build folder of this project (its recursion-lab-term makes the expected
# outputs); CACHE defaults to BUILD/grade-bench-cache.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "$1" && pwd)
CACHE=${2:-$BUILD/grade-bench-cache}
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/grade-bench-XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT
COUNT=20
HERE=$ROOT/tests/grading

now() { date +%s.%N; }
since() { echo "$(now) - $1" | bc; }

TESTS=$SCRATCH/tests
mkdir -p "$TESTS"
cp "$HERE"/course/input-*.txt "$TESTS/"
for script in "$TESTS"/input-*.txt; do
    n=${script##*/input-}
    "$BUILD/src/recursion-lab-term" --save-output "$TESTS/expected-output-$n" <"$script" >/dev/null
done
# The submissions of run $1: every file differs from every other run's, so that a
# compiler cache cannot serve one run with another's objects.
make_submissions() {
    rm -rf "$SCRATCH/submissions"
    i=1
    while [ "$i" -le "$COUNT" ]; do
        sub=$SCRATCH/submissions/student-$i
        mkdir -p "$sub"
        for file in "$HERE"/students/correct/src/*/*.cpp; do
            {
                cat "$file"
                printf 'namespace { [[maybe_unused]] const int kStudent = %d; }\n' "$$$1$i"
            } >"$sub/${file##*/}"
        done
        i=$((i + 1))
    done
}

# Warm both slots: the first run builds the project once per slot.
make_submissions 0
start=$(now)
"$ROOT/tools/grade" "$SCRATCH/submissions" "$TESTS" -j 2 --out "$SCRATCH/warm" \
    --cache "$CACHE" >/dev/null 2>&1
echo "warming run, -j 2 (builds each slot when the cache is cold): $(since "$start") s"

for jobs in 1 2; do
    make_submissions "$jobs"
    start=$(now)
    "$ROOT/tools/grade" "$SCRATCH/submissions" "$TESTS" -j "$jobs" --out "$SCRATCH/j$jobs" \
        --cache "$CACHE" >"$SCRATCH/j$jobs.txt" 2>/dev/null
    seconds=$(since "$start")
    eval "seconds_$jobs=\$seconds"
    echo "$COUNT submissions, -j $jobs: $seconds s ($(echo "scale=2; $seconds / $COUNT" | bc) s each); $(cat "$SCRATCH/j$jobs.txt")"
done
echo "-j 1 / -j 2: $(echo "scale=2; $seconds_1 / $seconds_2" | bc)"

# One submission's parts, in slot 1 as the grader left it.
SLOT=$CACHE/slot-1
start=$(now)
cmake --build "$SLOT/build" -j1 --target recursion-lab-term selfcheck_doctors_test \
    selfcheck_disaster_test selfcheck_election_test >/dev/null
echo "build with nothing to compile: $(since "$start") s"
# New content, as a new student's files have: nothing to reuse from a compiler cache.
for file in src/doctors/scheduler.cpp src/disaster/disastersolver.cpp src/election/minimumvotes.cpp; do
    printf 'namespace { [[maybe_unused]] const int kBench = %s; }\n' "$$" >>"$SLOT/project/$file"
done
start=$(now)
cmake --build "$SLOT/build" -j1 --target lab >/dev/null
echo "compiling the three solver files (and the library's archive): $(since "$start") s"
start=$(now)
cmake --build "$SLOT/build" -j1 --target recursion-lab-term selfcheck_doctors_test \
    selfcheck_disaster_test selfcheck_election_test >/dev/null
echo "linking the program and the three self-checks: $(since "$start") s"
start=$(now)
(cd "$SCRATCH" && "$SLOT/build/src/recursion-lab-term" --check "$TESTS" >/dev/null)
echo "--check of the $(ls "$TESTS"/input-*.txt | wc -l) scripts: $(since "$start") s"
start=$(now)
for check in doctors disaster election; do
    QT_QPA_PLATFORM=offscreen "$SLOT/build/tests/selfcheck_${check}_test" >/dev/null
done
echo "the three self-checks: $(since "$start") s"
start=$(now)
(cd "$ROOT" && rm -rf "$SCRATCH/fresh" && tools/make-starter "$SCRATCH/fresh" >/dev/null)
echo "per run: writing the starter copy: $(since "$start") s"

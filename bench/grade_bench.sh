#!/bin/sh
# Whole-process timing of tools/grade: 30 submissions (each a correct student whose
# files differ, so that no compiler cache can share their objects) graded with -j 1
# and with -j 4 on a warm build cache, each with the sandbox (bubblewrap) and
# without it (CVL_SANDBOX=off: the same limits, no bubblewrap), and one submission's
# judging alone, with and without the sandbox.
#
#     bench/grade_bench.sh BUILD [CACHE]
#
# BUILD is a build folder of this project (its recursion-lab-term makes the expected
# outputs, its recursion-lab-judge judges); CACHE defaults to BUILD/grade-bench-cache.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "$1" && pwd)
CACHE=${2:-$BUILD/grade-bench-cache}
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/grade-bench-XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT
# Runs of student code may be made as a user of their own, who must pass through it.
chmod 711 "$SCRATCH"
COUNT=30
HERE=$ROOT/tests/instructor/grading
JUDGE=$BUILD/src/judge/recursion-lab-judge

now() { date +%s.%N; }
since() { echo "$(now) - $1" | bc; }

TESTS=$SCRATCH/tests
mkdir -p "$TESTS"
cp "$HERE"/course/input-*.txt "$TESTS/"
for script in "$TESTS"/input-*.txt; do
    n=${script##*/input-}
    "$BUILD/src/recursion-lab-term" --save-output "$TESTS/expected-output-$n" <"$script" >/dev/null
done
cp "$ROOT/res/DoctorsWithoutOrders/exact-fit.dwo" "$ROOT/res/DoctorsWithoutOrders/several-schedules.dwo" \
    "$ROOT/res/DisasterPlanning/grid.dst" "$ROOT/res/DisasterPlanning/ring.dst" \
    "$ROOT/res/Elections/Data/1828.csv" "$TESTS/"
# The submissions of run $1: every file differs from every other run's, so that a
# compiler cache cannot serve one run with another's objects.
make_submissions() {
    rm -rf "$SCRATCH/submissions"
    i=1
    while [ "$i" -le "$COUNT" ]; do
        sub=$SCRATCH/submissions/student-$i
        mkdir -p "$sub"
        for file in "$HERE"/students/correct/src/*/*.cpp "$ROOT/src/election/minimumvotes.cpp"; do
            {
                cat "$file"
                printf 'namespace { [[maybe_unused]] const int kStudent = %d; }\n' "$$$1$i"
            } >"$sub/${file##*/}"
        done
        i=$((i + 1))
    done
}

grade() {
    "$ROOT/tools/grade" "$SCRATCH/submissions" "$TESTS" -j "$1" --out "$SCRATCH/$2" \
        --cache "$CACHE" --judge "$JUDGE" >"$SCRATCH/$2.txt" 2>/dev/null
}

# Warm the slots: the first run builds the starter once per slot.
make_submissions 0
start=$(now)
grade 4 warm
echo "warming run, -j 4 (builds each slot when the cache is cold): $(since "$start") s"

for jobs in 1 4; do
    for sandbox in on off; do
        # A number of its own for each run, so no two runs share a compiler cache entry.
        make_submissions "$jobs$([ "$sandbox" = on ] && echo 1 || echo 2)"
        start=$(now)
        if [ "$sandbox" = on ]; then
            grade "$jobs" "j$jobs$sandbox"
        else
            CVL_SANDBOX=off grade "$jobs" "j$jobs$sandbox"
        fi
        seconds=$(since "$start")
        eval "seconds_$jobs$sandbox=\$seconds"
        echo "$COUNT submissions, -j $jobs, sandbox $sandbox: $seconds s" \
            "($(echo "scale=3; $seconds / $COUNT" | bc) s each); $(cat "$SCRATCH/j$jobs$sandbox.txt")"
    done
    eval "echo \"-j $jobs: the sandbox costs \$(echo \"scale=1; (\$seconds_${jobs}on - \$seconds_${jobs}off) * 100 / \$seconds_${jobs}off\" | bc)%\""
done

# One submission's judging alone (its build left out), in slot 1 as the grader left it.
for sandbox in on off; do
    start=$(now)
    if [ "$sandbox" = on ]; then
        "$JUDGE" grade --tests "$TESTS" --built "$CACHE/slot-1/build/src" --work "$SCRATCH/judge" \
            --out "$SCRATCH/one" >/dev/null
    else
        CVL_SANDBOX=off "$JUDGE" grade --tests "$TESTS" --built "$CACHE/slot-1/build/src" \
            --work "$SCRATCH/judge" --out "$SCRATCH/one" >/dev/null
    fi
    echo "judging one submission, sandbox $sandbox: $(since "$start") s"
done

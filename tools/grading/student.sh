# Grading one student in a slot: the submission's solver files (or the stubs, for
# those it lacks) go into the slot's project, the slot is rebuilt, and every test
# runs under the time and memory limits. Nothing else of the submission is read.
# Sourced by tools/grade; uses its settings (TESTS, TIMEOUT, MEMORY_KB, TEST_NAMES,
# POINTS_FILE, CACHE).

# Puts the student's solver files into the slot's project; prints what the gradebook
# should say about files missing or refused.
place_solver_files() {
    sub=$1
    slot=$2
    for rel in $SOLVER_FILES; do
        base=${rel##*/}
        file=$(find_solver_file "$sub" "$rel")
        if [ -n "$file" ] && [ "$(wc -c <"$file")" -gt "$SOLVER_MAX_BYTES" ]; then
            printf '%s is larger than %s bytes, not used; ' "$base" "$SOLVER_MAX_BYTES"
            file=""
        elif [ -z "$file" ] && refused_solver_file "$sub" "$rel"; then
            printf '%s is a link or not a regular file, not used; ' "$base"
        elif [ -z "$file" ]; then
            printf 'no %s; ' "$base"
        fi
        [ -n "$file" ] || file=$CACHE/fresh/$rel
        if ! cmp -s "$file" "$slot/project/$rel"; then
            cp "$file" "$slot/project/$rel"
        fi
    done
}

# The first compiler error of a build log, without the slot's folders.
first_error() {
    grep -m 1 -E 'error|Error' "$1" | sed -e "s|$2/project/||g" -e "s|$2/build/||g"
}

# The points test $1 is worth: its line in the points file, else 1.
points_of() {
    worth=1
    if [ -n "$POINTS_FILE" ]; then
        found=$(awk -v name="$1" '$1 == name { print $2 }' "$POINTS_FILE")
        [ -z "$found" ] || worth=$found
    fi
    printf '%s' "$worth"
}

# Runs the self-check $1 of slot $2 in folder $3; prints "result<TAB>reason".
run_self_check() {
    status=0
    (
        ulimit -v "$MEMORY_KB"
        cd "$3"
        QT_QPA_PLATFORM=offscreen exec timeout -k 5 "$TIMEOUT" \
            "$2/build/tests/selfcheck_$1_test" >"$3/selfcheck-$1.txt" 2>&1
    ) || status=$?
    if [ "$status" = 0 ]; then
        printf 'passed\t'
    elif [ "$status" = 124 ] || [ "$status" = 137 ]; then
        printf 'timeout\tselfcheck-%s: still running after %s seconds; ended' "$1" "$TIMEOUT"
    else
        failed=$(grep -m 1 '^\[  FAILED  \] [^ ]*\.' "$3/selfcheck-$1.txt" |
            sed 's/^\[  FAILED  \] \([^ ]*\).*/\1/')
        if [ -n "$failed" ]; then
            printf 'failed\tfirst failing check: %s' "$failed"
        else
            printf 'failed\tselfcheck-%s: ended with status %s' "$1" "$status"
        fi
    fi
}

# Grades submission $1 in slot $2, with scratch folder $3; writes the results file
# $4 ("test<TAB>result<TAB>points<TAB>worth<TAB>reason" a line, the build first)
# and keeps the logs as $5-build.txt and $5-check.xml.
grade_student() {
    sub=$1
    slot=$2
    work=$3
    results=$4
    logs=$5
    tab=$(printf '\t')
    rm -rf "$work"
    mkdir -p "$work"
    notes=$(place_solver_files "$sub" "$slot")
    built=passed
    if ! build_slot "$slot" 1 "$logs-build.txt"; then
        built=failed
        notes="${notes}does not compile: $(first_error "$logs-build.txt" "$slot")"
    fi
    printf 'build\t%s\t0\t0\t%s\n' "$built" "$(one_line "${notes%; }")" >"$results"

    if [ "$built" = passed ]; then
        status=0
        (
            ulimit -v "$MEMORY_KB"
            cd "$work"
            exec "$slot/build/src/recursion-lab-term" --check "$TESTS" --timeout "$TIMEOUT" \
                --junit "$logs-check.xml"
        ) >"$work/check.txt" 2>&1 || status=$?
    fi
    for test in $TEST_NAMES; do
        worth=$(points_of "$test")
        result="not built"
        reason=""
        if [ "$built" != passed ]; then
            :
        elif [ "${test#selfcheck-}" != "$test" ]; then
            line=$(run_self_check "${test#selfcheck-}" "$slot" "$work")
            result=${line%%"$tab"*}
            reason=${line#*"$tab"}
        else
            line=$(grep -m 1 -F "$test: " "$work/check.txt" || true)
            case $line in
            "$test: passed") result=passed ;;
            "$test: FAILED: still running"*) result=timeout reason="$test: ${line#*FAILED: }" ;;
            "$test: FAILED: "*) result=failed reason="$test: ${line#*FAILED: }" ;;
            *) result=failed reason="$test: not run: $(one_line "$(head -n 3 "$work/check.txt")")" ;;
            esac
        fi
        earned=0
        [ "$result" != passed ] || earned=$worth
        printf '%s\t%s\t%s\t%s\t%s\n' "$test" "$result" "$earned" "$worth" \
            "$(one_line "$reason")" >>"$results"
    done
}

# Grading one student in a slot: the submission's solver files (or the stubs, for
# those it lacks or that do not compile) go into the slot's project, the slot is
# rebuilt in the sandbox, and the judge runs and judges every test from outside.
# Nothing else of the submission is read. Sourced by tools/grade's workers; uses
# its settings (JUDGE, TESTS_COPY, TIMEOUT, MEMORY_MB, SEED, BUDGET, CACHE, BUILD_TIMEOUT).

# What a student's build makes: the answering program, and the whole program for
# transcript tests.
STUDENT_TARGETS="recursion-lab-answer recursion-lab-term"

# Puts the student's solver files into the slot's project; prints what the gradebook
# should say about files missing, renamed or refused, and sets PLACED to the
# project paths that hold a student's file.
place_solver_files() {
    sub=$1
    slot=$2
    PLACED=""
    found_any=""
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
        elif [ "${file##*/}" != "$base" ]; then
            printf '%s taken as %s; ' "${file#"$sub"/}" "$base"
        fi
        if [ -n "$file" ]; then
            found_any=yes
            PLACED="$PLACED $rel"
        else
            file=$CACHE/fresh/$rel
        fi
        if ! cmp -s "$file" "$slot/project/$rel"; then
            cp "$file" "$slot/project/$rel"
        fi
    done
    [ -n "$found_any" ] || printf 'empty submission: none of the solver files; '
}

# The first compiler error of a build log, without the slot's folders.
first_error() {
    grep -m 1 -E 'error|Error' "$1" | sed -e "s|$2/project/||g" -e "s|$2/build/||g"
}

# Runs "$@" in the sandbox of slot $1 with the slot's folder writable.
in_sandbox() {
    slot=$1
    shift
    "$JUDGE" sandbox --as-caller --rw "$slot" --work "$slot/scratch" --timeout "$BUILD_TIMEOUT" \
        --memory 4096 --output-bytes 4000000 --file-bytes 4000000000 --processes 256 -- \
        /usr/bin/env CCACHE_DISABLE=1 "$@"
}

# Builds the student's programs in slot $1 in the sandbox, log $2. A solver file that
# does not compile gives way to its stub alone; prints what the gradebook says.
build_student() {
    slot=$1
    log=$2
    rm -rf "$slot/scratch"
    mkdir -p "$slot/scratch"
    # shellcheck disable=SC2086 # the targets are words
    if in_sandbox "$slot" cmake --build "$slot/build" -j1 --target $STUDENT_TARGETS >"$log" 2>&1; then
        return 0
    fi
    for rel in $PLACED; do
        if ! in_sandbox "$slot" make -C "$slot/build/src" "${rel#src/}.o" >"$log.file" 2>&1; then
            printf '%s does not compile, so its stub was used: %s; ' "${rel##*/}" \
                "$(first_error "$log.file" "$slot")"
            cp "$CACHE/fresh/$rel" "$slot/project/$rel"
        fi
        cat "$log.file" >>"$log"
    done
    rm -f "$log.file"
    # shellcheck disable=SC2086 # the targets are words
    if in_sandbox "$slot" cmake --build "$slot/build" -j1 --target $STUDENT_TARGETS >>"$log" 2>&1; then
        return 0
    fi
    printf 'does not build: %s; ' "$(first_error "$log" "$slot")"
    return 1
}

# Grades submission $1 in slot $2 (number $3), with scratch folder $4; the judge writes
# $5-results.tsv, $5-feedback.txt and $5-results.json; the build log goes to $6.
grade_student() {
    sub=$1
    slot=$2
    number=$3
    work=$4
    prefix=$5
    log=$6
    name=${sub##*/}
    notes=$(place_solver_files "$sub" "$slot"; printf '|%s' "$PLACED")
    PLACED=${notes##*|}
    notes=${notes%|*}
    built=yes
    build_notes=$(build_student "$slot" "$log") || built=""
    notes="$notes$build_notes"
    rm -rf "$work"
    mkdir -p "$work"
    chmod 711 "$work"
    set -- --tests "$TESTS_COPY" --work "$work" --out "$prefix" --student "$name" \
        --note "${notes%; }" --timeout "$TIMEOUT" --memory "$MEMORY_MB" --slot "$number" \
        --seed "$SEED"
    [ -z "$BUDGET" ] || set -- "$@" --budget "$BUDGET"
    if [ -n "$built" ]; then
        set -- "$@" --built "$slot/build/src"
    else
        set -- "$@" --not-built
    fi
    "$JUDGE" grade "$@"
    rm -rf "$work"
}

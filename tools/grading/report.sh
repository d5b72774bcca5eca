# Writing the results: CSV fields and XML text made safe from whatever a student's
# name or compiler messages hold. Sourced by tools/grade.

# One CSV field: quoted, with quotes doubled. A field a spreadsheet would read as a
# formula (=, +, -, @ first) gets a leading apostrophe, so that opening the
# gradebook never runs a student's formula.
csv_field() {
    value=$1
    case $value in
    [=+@-]*) value="'$value" ;;
    esac
    printf '"%s"' "$(printf '%s' "$value" | sed 's/"/""/g')"
}

# Text for XML, attributes included: markup characters escaped, and the control
# characters XML 1.0 cannot hold dropped.
xml_text() {
    printf '%s' "$1" | tr -d '\000-\010\013\014\016-\037' |
        sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g' \
            -e "s/'/\&apos;/g"
}

# One line of text, for a reason: tabs and line ends become spaces.
one_line() {
    printf '%s' "$1" | tr '\t\r\n' '   '
}

# Writes the student's JUnit report $2 from the judge's results $1 (lines of
# "test<TAB>status<TAB>score<TAB>max<TAB>seconds<TAB>visibility<TAB>reason", the
# build first); $3 is the student's name. A hidden test says only that it failed.
write_junit() {
    results=$1
    report=$2
    name=$3
    tab=$(printf '\t')
    cases=0
    failures=0
    while IFS=$tab read -r test status score worth seconds visibility reason; do
        [ "$test" != build ] || continue
        cases=$((cases + 1))
        [ "$status" = passed ] || failures=$((failures + 1))
    done <"$results"
    {
        printf '<?xml version="1.0" encoding="UTF-8"?>\n'
        printf '<testsuites>\n'
        printf '  <testsuite name="%s" tests="%d" failures="%d">\n' "$(xml_text "$name")" \
            "$cases" "$failures"
        while IFS=$tab read -r test status score worth seconds visibility reason; do
            [ "$test" != build ] || continue
            printf '    <testcase name="%s" classname="%s" time="%s">' "$(xml_text "$test")" \
                "$(xml_text "$name")" "$seconds"
            if [ "$status" != passed ]; then
                [ "$visibility" != hidden ] || reason="a hidden test"
                printf '\n      <failure message="%s">%s (%s of %s points)</failure>\n    ' \
                    "$(xml_text "$status")" "$(xml_text "$reason")" "$score" "$worth"
            fi
            printf '</testcase>\n'
        done <"$results"
        printf '  </testsuite>\n'
        printf '</testsuites>\n'
    } >"$report"
}

# The gradebook's header: the student, each test, the points earned, the points the
# tests are worth, and the reason.
gradebook_header() {
    printf 'student'
    for test in $TEST_NAMES; do
        case $test in
        *[\",]* | [=+@-]*) printf ',%s' "$(csv_field "$test")" ;;
        *) printf ',%s' "$test" ;;
        esac
    done
    printf ',score,max_score,reason\n'
}

# Writes the row of student $2 from the judge's results $1 into $3. The reason says
# why the student lost points without a plain wrong answer: the build's note (files
# missing, renamed or refused, a stub used), a time-out, a test not run.
write_row() {
    results=$1
    student=$2
    row=$3
    tab=$(printf '\t')
    earned=0
    total=0
    reason=""
    {
        csv_field "$student"
        while IFS=$tab read -r test status score worth seconds visibility note; do
            if [ "$test" = build ]; then
                [ -z "$note" ] || reason=$note
                continue
            fi
            printf ',%s' "$status"
            earned=$((earned + score))
            total=$((total + worth))
            case $status in
            timeout | "not run") reason=${reason:+$reason; }"$test: $note" ;;
            esac
        done <"$results"
        printf ',%s,%s,' "$earned" "$total"
        [ -z "$reason" ] || csv_field "$reason"
        printf '\n'
    } >"$row"
    printf '%s %s\n' "$earned" "$total" >"${row%.csv}.points"
}

# Writes the gradebook $1 from the rows kept in $2 (one file a student: those graded
# now, and those of an earlier run over the same tests), and prints the summary line.
write_gradebook() {
    book=$1
    rows=$2
    gradebook_header >"$book.part"
    count=0
    full=0
    # Student folders' names hold no line end (tools/grade refuses them).
    listing=$(cd "$rows" && LC_ALL=C ls -A | grep '\.csv$' | LC_ALL=C sort)
    while IFS= read -r row; do
        [ -n "$row" ] || continue
        cat "$rows/$row" >>"$book.part"
        count=$((count + 1))
        read -r earned total <"$rows/${row%.csv}.points"
        [ "$earned" != "$total" ] || full=$((full + 1))
    done <<EOF_ROWS
$listing
EOF_ROWS
    mv "$book.part" "$book"
    printf '%s students, %s full marks\n' "$count" "$full" | tee "${book%/*}/summary.txt"
}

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

# Writes the student's JUnit report $2 from the results file $1 (lines of
# "test<TAB>result<TAB>points<TAB>worth<TAB>reason"); $3 is the student's name.
write_junit() {
    results=$1
    report=$2
    name=$3
    tab=$(printf '\t')
    cases=0
    failures=0
    while IFS=$tab read -r test result points worth reason; do
        cases=$((cases + 1))
        [ "$result" = passed ] || failures=$((failures + 1))
    done <"$results"
    {
        printf '<?xml version="1.0" encoding="UTF-8"?>\n'
        printf '<testsuites>\n'
        printf '  <testsuite name="%s" tests="%d" failures="%d">\n' "$(xml_text "$name")" \
            "$cases" "$failures"
        while IFS=$tab read -r test result points worth reason; do
            printf '    <testcase name="%s" classname="%s">' "$(xml_text "$test")" \
                "$(xml_text "$name")"
            if [ "$result" != passed ]; then
                printf '\n      <failure message="%s">%s (%s of %s points)</failure>\n    ' \
                    "$(xml_text "$result")" "$(xml_text "$reason")" "$points" "$worth"
            fi
            printf '</testcase>\n'
        done <"$results"
        printf '  </testsuite>\n'
        printf '</testsuites>\n'
    } >"$report"
}

# Writes the gradebook $1 from the results files of the students given after it (in
# that order), and prints the summary line. A row: the name, each test's result,
# the points earned, the points the tests are worth, and why the student lost
# points without a plain wrong answer (no build, a timeout, a file not used).
write_gradebook() {
    book=$1
    shift
    tab=$(printf '\t')
    {
        printf 'student'
        for test in $TEST_NAMES; do
            printf ',%s' "$test"
        done
        printf ',points,total,reason\n'
    } >"$book"
    index=0
    full=0
    for sub; do
        index=$((index + 1))
        results=$RUN/results-$index
        earned=0
        total=0
        reason=""
        csv_field "${sub##*/}" >>"$book"
        while IFS=$tab read -r test result points worth note; do
            if [ "$test" = build ]; then
                [ -z "$note" ] || reason=$note
                continue
            fi
            printf ',%s' "$result" >>"$book"
            earned=$((earned + points))
            total=$((total + worth))
            if [ "$result" = timeout ]; then
                reason=${reason:+$reason; }$note
            fi
        done <"$results"
        printf ',%s,%s,' "$earned" "$total" >>"$book"
        [ -z "$reason" ] || csv_field "$reason" >>"$book"
        printf '\n' >>"$book"
        [ "$earned" != "$total" ] || full=$((full + 1))
    done
    printf '%s students, %s full marks\n' "$index" "$full" | tee "${book%/*}/summary.txt"
}

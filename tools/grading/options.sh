# The grader's command line, its tests and their points. Sourced by tools/grade.

USAGE="usage: tools/grade SUBMISSIONS TESTS [-j N] [--out DIR] [--timeout SECONDS] [--memory MB] [--cache DIR]"

usage_error() {
    printf 'grade: %s\n%s\nTry --help.\n' "$1" "$USAGE" >&2
    exit 2
}

is_count() {
    case $1 in
    '' | *[!0-9]*) return 1 ;;
    esac
    [ "${#1}" -le 6 ] && [ "$1" -ge 1 ]
}

# Sets SUBMISSIONS, TESTS, JOBS, OUT, TIMEOUT, MEMORY_KB and CACHE from the arguments.
parse_options() {
    JOBS=$(nproc)
    OUT=grades
    TIMEOUT=10
    MEMORY_MB=2048
    CACHE=$ROOT/build-grade
    SUBMISSIONS=""
    TESTS=""
    while [ $# -gt 0 ]; do
        case $1 in
        --help)
            printf '%s\n' "$USAGE"
            exit 0
            ;;
        -j | --out | --timeout | --memory | --cache)
            [ $# -ge 2 ] && [ -n "$2" ] || usage_error "$1 needs a value"
            case $1 in
            -j) is_count "$2" || usage_error "-j: $2 is not a number of jobs"; JOBS=$2 ;;
            --out) OUT=$2 ;;
            --timeout)
                is_count "$2" && [ "$2" -le 86400 ] ||
                    usage_error "--timeout: $2 is not a whole number of seconds from 1 to 86400"
                TIMEOUT=$2
                ;;
            --memory)
                is_count "$2" && [ "$2" -ge 64 ] ||
                    usage_error "--memory: $2 is not a number of megabytes from 64"
                MEMORY_MB=$2
                ;;
            --cache) CACHE=$2 ;;
            esac
            shift 2
            ;;
        -*) usage_error "unknown option $1" ;;
        *)
            if [ -z "$SUBMISSIONS" ]; then
                SUBMISSIONS=$1
            elif [ -z "$TESTS" ]; then
                TESTS=$1
            else
                usage_error "one SUBMISSIONS and one TESTS folder, not also $1"
            fi
            shift
            ;;
        esac
    done
    [ -n "$TESTS" ] || usage_error "needs a SUBMISSIONS and a TESTS folder"
    [ -d "$SUBMISSIONS" ] || usage_error "no folder named $SUBMISSIONS"
    [ -d "$TESTS" ] || usage_error "no folder named $TESTS"
    SUBMISSIONS=$(cd "$SUBMISSIONS" && pwd -P)
    TESTS=$(cd "$TESTS" && pwd -P)
    MEMORY_KB=$((MEMORY_MB * 1024))
}

# Sets TEST_NAMES (the scripts by number, then the self-checks) and POINTS_FILE,
# refusing two spellings of one number and a points file that names no test or
# gives no whole number of points.
list_tests() {
    numbers=$(
        for place in "$TESTS" "$TESTS/input" "$TESTS/output"; do
            for script in "$place"/input-*.txt; do
                number=${script##*/input-}
                number=${number%.txt}
                case $number in
                '' | *[!0-9]*) continue ;;
                esac
                printf '%s %s\n' "$(printf '%s' "$number" | sed 's/^0*\([0-9]\)/\1/')" \
                    "${script##*/}"
            done
        done | sort -n -k1,1
    )
    TEST_NAMES=""
    last=""
    lastname=""
    for word in $numbers; do
        case $word in
        input-*)
            [ "$number" != "$last" ] ||
                usage_error "$lastname and $word are both script $number; keep one"
            [ "${#number}" -le 18 ] || usage_error "$word: a script number of more than 18 digits"
            TEST_NAMES="$TEST_NAMES $word"
            last=$number
            lastname=$word
            ;;
        *) number=$word ;;
        esac
    done
    [ -n "$TEST_NAMES" ] || usage_error "no numbered input scripts (input-N.txt) in $TESTS"
    for check in $SELF_CHECKS; do
        TEST_NAMES="$TEST_NAMES selfcheck-$check"
    done
    POINTS_FILE=""
    [ ! -e "$TESTS/points.txt" ] || POINTS_FILE=$TESTS/points.txt
    [ -z "$POINTS_FILE" ] || check_points
}

check_points() {
    [ -f "$POINTS_FILE" ] || usage_error "$POINTS_FILE is not a regular file"
    line=0
    while read -r name value rest || [ -n "${name:-}" ]; do
        line=$((line + 1))
        case $name in
        '' | '#'*) continue ;;
        esac
        case " $TEST_NAMES " in
        *" $name "*) ;;
        *) usage_error "points.txt line $line: no test named $name" ;;
        esac
        case $value in
        '' | *[!0-9]*) usage_error "points.txt line $line: $value is not a whole number of points" ;;
        esac
        [ -z "$rest" ] || usage_error "points.txt line $line: a test name and its points, nothing more"
    done <"$POINTS_FILE"
}

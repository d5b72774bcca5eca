# The grader's command line. Sourced by tools/grade.

USAGE="usage: tools/grade SUBMISSIONS TESTS [-j N] [--out DIR] [--timeout SECONDS] [--memory MB] [--cache DIR] [--seed N] [--budget SECONDS] [--judge PROGRAM]"

usage_error() {
    printf 'grade: %s\n%s\nTry --help.\n' "$1" "$USAGE" >&2
    exit 2
}

is_count() {
    case $1 in
    '' | *[!0-9]*) return 1 ;;
    esac
    [ "${#1}" -le 9 ] && [ "$1" -ge 1 ]
}

# Sets SUBMISSIONS, TESTS, JOBS, OUT, TIMEOUT, MEMORY_MB, CACHE, SEED, BUDGET and
# JUDGE from the arguments.
parse_options() {
    JOBS=$(nproc)
    OUT=grades
    TIMEOUT=10
    MEMORY_MB=2048
    CACHE=$ROOT/build-grade
    SEED=""
    BUDGET=""
    JUDGE=""
    SUBMISSIONS=""
    TESTS=""
    seen=" "
    while [ $# -gt 0 ]; do
        case $1 in
        --help)
            printf '%s\n' "$USAGE"
            exit 0
            ;;
        -j | --out | --timeout | --memory | --cache | --seed | --budget | --judge)
            [ $# -ge 2 ] && [ -n "$2" ] || usage_error "$1 needs a value"
            case $seen in
            *" $1 "*) usage_error "$1 is given twice" ;;
            esac
            seen="$seen$1 "
            case $1 in
            -j) is_count "$2" && [ "$2" -le 256 ] || usage_error "-j: $2 is not a number of jobs"; JOBS=$2 ;;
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
            --seed) is_count "$2" || usage_error "--seed: $2 is not a whole number from 1"; SEED=$2 ;;
            --budget)
                is_count "$2" || usage_error "--budget: $2 is not a whole number of seconds"
                BUDGET=$2
                ;;
            --judge) JUDGE=$2 ;;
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
    if [ -n "$JUDGE" ]; then
        [ -x "$JUDGE" ] || usage_error "--judge: $JUDGE is not a program"
        JUDGE=$(cd "$(dirname "$JUDGE")" && pwd -P)/$(basename "$JUDGE")
    fi
    # The random cases' seed: given, else 1, so every run and every regrade of a course
    # meets the same cases (the feedback names the seed, which replays them).
    [ -n "$SEED" ] || SEED=1
}

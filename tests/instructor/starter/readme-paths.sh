#!/bin/sh
# Every path the starter's README names in inline backticks (a word with a slash,
# such as `src/doctors/scheduler.cpp` or `tests/e2e/`) exists in the starter OUT.
# Code blocks (fenced, or indented by four spaces: commands and output) are not read,
# nor are paths under build/, which a build makes.
# Usage: readme-paths.sh OUT
set -eu
OUT=$1
[ -f "$OUT/README.md" ] || { echo "FAIL: $OUT has no README.md"; exit 1; }
paths=$(awk '
    /^```/ { fenced = !fenced; next }
    fenced || /^    / { next }
    {
        line = $0
        while (match(line, /`[^`]+`/)) {
            word = substr(line, RSTART + 1, RLENGTH - 2)
            line = substr(line, RSTART + RLENGTH)
            if (word ~ /^[A-Za-z0-9_.-]+(\/[A-Za-z0-9_.*-]*)+$/ && word !~ /^build\//) print word
        }
    }
' "$OUT/README.md" | sort -u)
[ -n "$paths" ] || { echo "FAIL: the README names no path: the search is broken"; exit 1; }
failures=0
for path in $paths; do
    # A pattern (`lib/system/*_win.cpp`) exists when some file matches it.
    # shellcheck disable=SC2086
    set -- "$OUT"/$path
    if [ ! -e "$1" ]; then
        echo "FAIL: the README names $path, which the starter does not have"
        failures=1
    fi
done
[ "$failures" = 0 ] && echo "the README's $(echo "$paths" | wc -l) paths all exist"
exit $failures

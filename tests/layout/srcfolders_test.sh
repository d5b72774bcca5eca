#!/bin/sh
# The folders of src/ depend on one another one way only: no folder includes a header of
# a folder that, directly or through others, includes one of its own. Headers of lib/
# that share a folder name with src/ ("watch/...") are told apart by where they are.
# Prints each folder that includes another, and every loop found.
# Usage: srcfolders_test.sh SOURCE_DIR
set -eu
cd "$1/src"
edges=$(mktemp "${TMPDIR:-/tmp}/srcfolders-XXXXXX")
trap 'rm -f "$edges"' EXIT
for folder in */; do
    folder=${folder%/}
    # A folder's own subfolders (disaster/instructor/) count as the folder.
    grep -rho '^#include "[a-z0-9_]*/[a-z0-9_/]*\.h"' "$folder" |
        sed 's/^#include "//; s/"$//' |
        while read -r header; do
            used=${header%%/*}
            if [ "$used" != "$folder" ] && [ -f "$header" ]; then
                echo "$folder $used"
            fi
        done
done | sort -u >"$edges"
[ -s "$edges" ] || { echo "FAIL: no folder of src/ includes another: the search is broken"; exit 1; }
failures=0
while read -r from to; do
    if grep -qx "$to $from" "$edges"; then
        echo "FAIL: src/$from and src/$to include each other"
        failures=1
    fi
done <"$edges"
if ! tsort "$edges" >/dev/null 2>&1; then
    echo "FAIL: the folders of src/ include one another in a loop:"
    tsort "$edges" 2>&1 >/dev/null | sed 's/^/    /'
    failures=1
fi
sed 's/ / -> /' "$edges"
exit $failures

#!/bin/sh
# The options as --help lists them, as the manual pages' OPTIONS sections list them and
# as the README's options table lists them must be the same, option by option and in
# the same order, each with the same value ("--check [DIR]", "--test-solvers [FILE]...")
# and for the same program. Prints each disagreement as a diff of the two lists.
#
#     option-docs.sh BIN_DIR MAN_DIR README
#
# BIN_DIR holds recursion-lab and recursion-lab-term; MAN_DIR their pages, as
# NAME.1 or NAME.1.gz.
set -eu
BIN=$1
MAN=$2
README=$3
WORK=$(mktemp -d "${TMPDIR:-/tmp}/option-docs-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
failures=0

# The left column of --help's option lines: the option and its value, up to two blanks.
help_options() {
    env -u DISPLAY -u WAYLAND_DISPLAY "$BIN/$1" --help | awk '
        /^Options:$/ { listing = 1; next }
        listing && /^$/ { exit }
        listing && /^  -/ { line = substr($0, 3); sub(/  .*/, "", line); print line }'
}

# The tag of every item of the page's OPTIONS section, as man would show it: the
# arguments of a font macro, joined with blanks for .B and .I and without for the
# alternating ones (.BI, .BR, ...), font escapes dropped and "\-" made "-".
man_options() {
    page=$MAN/$1.1
    if [ -f "$page" ]; then cat "$page"; else gzip -dc "$page.gz"; fi | awk '
        /^\.SH / { inside = ($2 == "OPTIONS"); next }
        !inside { next }
        /^\.TP/ { tag = 1; next }
        tag {
            tag = 0
            macro = $1
            rest = substr($0, length(macro) + 2)
            n = 0
            while (length(rest) > 0) {
                if (substr(rest, 1, 1) == " ") { rest = substr(rest, 2); continue }
                if (substr(rest, 1, 1) == "\"") {
                    end = index(substr(rest, 2), "\"")
                    if (end == 0) end = length(rest)
                    arg[++n] = substr(rest, 2, end - 1)
                    rest = substr(rest, end + 2)
                } else {
                    end = index(rest, " ")
                    if (end == 0) end = length(rest) + 1
                    arg[++n] = substr(rest, 1, end - 1)
                    rest = substr(rest, end + 1)
                }
            }
            joint = (macro == ".B" || macro == ".I") ? " " : ""
            line = ""
            for (i = 1; i <= n; i++) line = line (i > 1 ? joint : "") arg[i]
            gsub(/\\f[BIRP]/, "", line)
            gsub(/\\-/, "-", line)
            gsub(/  +/, " ", line)
            sub(/^ /, "", line)
            sub(/ $/, "", line)
            print line
        }'
}

# The README's options table: the rows for PROGRAM, or for "both".
readme_options() {
    awk -v prog="$1" '
        /^## / { inside = ($0 == "## Options"); next }
        inside && /^\| `/ {
            split($0, cell, "|")
            option = cell[2]; program = cell[3]
            gsub(/`/, "", option); gsub(/`/, "", program)
            gsub(/^ +| +$/, "", option); gsub(/^ +| +$/, "", program)
            if (program != "both" && program != "recursion-lab" && program != "recursion-lab-term")
                print "(no such program: " program ")"
            else if (program == prog || program == "both")
                print option
        }' "$README"
}

agree() {
    label=$1 first=$2 second=$3
    if ! diff -u --label "$4" --label "$5" "$first" "$second" >"$WORK/diff"; then
        echo "FAIL: $label" >&2
        cat "$WORK/diff" >&2
        failures=$((failures + 1))
    fi
}

for prog in recursion-lab recursion-lab-term; do
    help_options "$prog" >"$WORK/$prog.help"
    if [ ! -s "$WORK/$prog.help" ]; then
        echo "FAIL: $prog --help lists no options" >&2
        failures=$((failures + 1))
    fi
    man_options "$prog" >"$WORK/$prog.man"
    readme_options "$prog" >"$WORK/$prog.readme"
    agree "$prog --help and $prog.1 list different options" "$WORK/$prog.help" "$WORK/$prog.man" \
        "$prog --help" "$prog.1"
    agree "$prog --help and the README's options table differ" "$WORK/$prog.help" \
        "$WORK/$prog.readme" "$prog --help" "README.md"
done
if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "--help, the manual pages and the README list the same options"

#!/bin/sh
# Installs the build into a temporary DESTDIR under an unusual prefix, moves the whole
# installed tree elsewhere (so no path fixed at build time can be what finds the
# resources), and runs the installed programs from an unrelated working folder:
# a doctors test and an election year give the same transcripts as in the build tree,
# a student's own test file in the working folder wins over the installed one, and the
# options behave. Validates the desktop entry and the metainfo when the validators are
# installed. Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -eu
BUILD=$1
SRC=$(cd "$2" && pwd)
E2E=$SRC/tests/instructor/e2e
WORK=$(mktemp -d "${TMPDIR:-/tmp}/install-test-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

DESTDIR="$WORK/dest" cmake --install "$BUILD" --prefix /opt/lab-test >"$WORK/install.log" 2>&1 ||
    { cat "$WORK/install.log"; exit 1; }
mv "$WORK/dest/opt/lab-test" "$WORK/moved"
PREFIX=$WORK/moved

# The installed layout.
for f in bin/recursion-lab bin/recursion-lab-term \
    share/recursion-lab/DoctorsWithoutOrders/exact-fit.dwo \
    share/recursion-lab/DisasterPlanning/utah-counties.dst \
    share/recursion-lab/Elections/Data/2016.csv \
    share/recursion-lab/Elections/Visualizer/us-borders.txt \
    share/recursion-lab/icons/compare_output.gif share/recursion-lab/cvlicon-large.png \
    share/applications/recursion-lab.desktop share/metainfo/org.example.RecursionLab.metainfo.xml \
    share/man/man1/recursion-lab.1.gz share/man/man1/recursion-lab-term.1.gz \
    share/doc/recursion-lab/copyright share/doc/recursion-lab/changelog.gz; do
    [ -f "$PREFIX/$f" ] || fail "not installed: $f"
done
[ -e "$PREFIX/share/recursion-lab/README.md" ] && fail "res/README.md installed"
# Each theme icon is a PNG of its folder's size: the width and height in the PNG header.
for size in 16 22 24 32 48 64 128 256; do
    icon=$PREFIX/share/icons/hicolor/${size}x${size}/apps/recursion-lab.png
    if [ ! -f "$icon" ]; then
        fail "no ${size}x${size} icon"
        continue
    fi
    header=$(od -An -tu1 -j12 -N12 "$icon" | tr -s ' \n' ' ')
    # "IHDR", then width and height as 4-byte big-endian numbers.
    expected=" 73 72 68 82 0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256)) "
    [ "$header" = "$expected" ] || fail "icon ${size}x${size}: IHDR reads$header"
done
# Manual pages: each names its program, its exit statuses and the installed data
# folder; their OPTIONS sections list the installed programs' options, as --help does.
for prog in recursion-lab recursion-lab-term; do
    page=$(gzip -dc "$PREFIX/share/man/man1/$prog.1.gz")
    for word in "^\.TH $(echo "$prog" | tr a-z A-Z) 1 " 'EXIT STATUS' 'share/recursion\-lab'; do
        printf '%s' "$page" | grep -q -- "$word" || fail "$prog.1 lacks $word"
    done
done
"$SRC/tests/instructor/docs/option-docs.sh" "$PREFIX/bin" "$PREFIX/share/man/man1" "$SRC/README.md" ||
    fail "the installed manual pages and --help list different options"

# Runs the installed terminal program in an unrelated folder on a transcript's input and
# compares its standard output and standard error with the transcript's. The maps are
# drawn off screen: the election's state outlines come from the installed tree too.
ELSEWHERE=$WORK/elsewhere
mkdir -p "$ELSEWHERE"
run_case() {
    name=$1
    status=0
    (cd "$ELSEWHERE" && QT_QPA_PLATFORM=offscreen "$PREFIX/bin/recursion-lab-term" \
        <"$E2E/$name/stdin" >"$WORK/$name.out" 2>"$WORK/$name.err") || status=$?
    [ "$status" = 0 ] || fail "$name: exit status $status"
    for stream in out err; do
        if ! cmp -s "$WORK/$name.$stream" "$E2E/$name/expected-std$stream"; then
            fail "$name: std$stream differs"
            diff "$E2E/$name/expected-std$stream" "$WORK/$name.$stream" | head -20 >&2 || true
        fi
    done
}
run_case doctors-schedules
run_case election-historical-1960
# The 2016 map drawn from the installed state outlines into a picture.
(cd "$ELSEWHERE" && printf '5\n2016\nn\n7\n' | QT_QPA_PLATFORM=offscreen \
    "$PREFIX/bin/recursion-lab-term" --save-maps maps >/dev/null 2>"$WORK/map.err") ||
    fail "2016 map: exit status $?"
[ -s "$ELSEWHERE/maps/2016.png" ] || fail "2016 map: no picture saved"
[ -s "$WORK/map.err" ] && fail "2016 map: $(cat "$WORK/map.err")"

# A student's own file under the working folder's test folder wins over the installed one.
mkdir -p "$ELSEWHERE/DoctorsWithoutOrders"
printf 'Doctor Quist: 5\n\nPatient Rhee: 5\n\nAnswer: true\n' \
    >"$ELSEWHERE/DoctorsWithoutOrders/exact-fit.dwo"
(cd "$ELSEWHERE" && printf '1\nexact-fit.dwo\nn\n7\n' |
    "$PREFIX/bin/recursion-lab-term" >"$WORK/own.out" 2>&1) || fail "own file: exit status $?"
grep -q 'Doctor Quist (5 hours free)' "$WORK/own.out" ||
    fail "the working folder's exact-fit.dwo was not the one opened"

# Options, read before anything starts: no display is needed for them.
check_option() {
    expect_status=$1 expect_out=$2 expect_err=$3
    shift 3
    status=0
    (cd "$ELSEWHERE" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" \
        >"$WORK/opt.out" 2>"$WORK/opt.err") || status=$?
    [ "$status" = "$expect_status" ] || fail "$*: status $status, expected $expect_status"
    [ "$(cat "$WORK/opt.out")" = "$expect_out" ] || fail "$*: printed '$(cat "$WORK/opt.out")'"
    [ "$(cat "$WORK/opt.err")" = "$expect_err" ] || fail "$*: complained '$(cat "$WORK/opt.err")'"
}
check_option 0 "recursion-lab-term 1.0.0" "" "$PREFIX/bin/recursion-lab-term" --version
check_option 0 "recursion-lab 1.0.0" "" "$PREFIX/bin/recursion-lab" --version
check_option 2 "" "recursion-lab: unknown option --compare
Try --help." "$PREFIX/bin/recursion-lab" --compare out.txt
check_option 2 "" "recursion-lab: --save-maps: needs the name of a folder for the pictures
Try --help." "$PREFIX/bin/recursion-lab" -platform offscreen --save-maps
for prog in recursion-lab recursion-lab-term; do
    status=0
    (cd "$ELSEWHERE" && env -u DISPLAY "$PREFIX/bin/$prog" --help >"$WORK/help.out" 2>&1) ||
        status=$?
    [ "$status" = 0 ] || fail "$prog --help: status $status"
    head -n 1 "$WORK/help.out" | grep -qx "Usage: $prog \[OPTION\]\.\.\." ||
        fail "$prog --help: first line $(head -n 1 "$WORK/help.out")"
    for option in '--save-maps DIR' '--no-maps' '--help' '--version'; do
        grep -q -- "^  $option " "$WORK/help.out" || fail "$prog --help lacks $option"
    done
done
grep -q -- '^  --compare FILE ' "$WORK/help.out" || fail "recursion-lab-term --help lacks --compare"

# --test-solvers finds the installed test files and runs each through its solver, the
# ones too slow for a plain search too (--all): the project's searches settle them.
status=0
(cd "$ELSEWHERE" && QT_QPA_PLATFORM=offscreen "$PREFIX/bin/recursion-lab-term" --test-solvers --all \
    >"$WORK/solvers.out" 2>&1) || status=$?
[ "$status" = 0 ] || fail "--test-solvers: status $status"
for line in 'doctors: hard-even-visits\.dwo: expected false, got false' \
    'disaster: washington-counties\.dst: expected 11, got 11' \
    'election: 2016\.csv: expected 29170911, got 29170911'; do
    grep -qx "$line, [0-9]*\.[0-9]* s: ok" "$WORK/solvers.out" ||
        fail "--test-solvers: no line $line ... ok"
done
tail -n 1 "$WORK/solvers.out" | grep -qx '[1-9][0-9]* passed, 0 failed' ||
    fail "--test-solvers: $(tail -n 1 "$WORK/solvers.out")"

# The desktop's own validators.
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$PREFIX/share/applications/recursion-lab.desktop" ||
        fail "desktop-file-validate"
    grep -qx 'Exec=recursion-lab' "$PREFIX/share/applications/recursion-lab.desktop" ||
        fail "the desktop entry does not start recursion-lab"
else
    echo "SKIPPED: desktop-file-validate is not installed (Debian package desktop-file-utils)"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$PREFIX/share/metainfo/org.example.RecursionLab.metainfo.xml" ||
        fail "appstreamcli validate"
else
    echo "SKIPPED: appstreamcli is not installed (Debian package appstream)"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "installed tree checked"

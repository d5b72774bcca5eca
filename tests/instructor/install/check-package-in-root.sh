#!/bin/sh
# Runs inside a pristine Debian 12 root, as root: installs the package with apt (which
# must pull in everything it needs), runs both programs from PATH in an unrelated folder,
# removes and purges the package, and checks that no file of it is left.
# Usage: check-package-in-root.sh /path/to/recursion-lab_<version>_amd64.deb
set -eu
DEB=$(readlink -f "$1")
export DEBIAN_FRONTEND=noninteractive
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

echo "=== apt-get install $DEB"
apt-get update -qq
apt-get install -y -q "$DEB"
FILES=$(mktemp)
dpkg -L recursion-lab >"$FILES"

echo "=== both programs from PATH, in an unrelated folder"
WORK=$(mktemp -d)
cd "$WORK"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM || true
for prog in recursion-lab recursion-lab-term; do
    [ "$(command -v "$prog")" = "/usr/bin/$prog" ] || fail "$prog is not on PATH"
    [ "$("$prog" --version)" = "$prog $(dpkg-query -W -f='${Version}' recursion-lab)" ] ||
        fail "$prog --version: $("$prog" --version)"
    "$prog" --help | grep -q -- '--save-maps DIR' || fail "$prog --help lists no --save-maps"
done
# The menu, then Quit.
printf '7\n' | recursion-lab-term >menu.out 2>menu.err || fail "menu: exit status $?"
grep -q '^  1: Test Doctors Without Orders$' menu.out || fail "menu: no menu"
grep -q 'Have a nice day!' menu.out || fail "menu: did not quit"
# A doctors test from the installed test folder.
printf '1\nexact-fit.dwo\nn\n7\n' | recursion-lab-term >doctors.out 2>doctors.err ||
    fail "doctors test: exit status $?"
grep -q 'The test case confirms your result that there should be a way to schedule everyone.' \
    doctors.out || fail "doctors test: $(cat doctors.out doctors.err)"
# The 2016 map, saved as a picture: election data and state outlines from the installed
# tree, drawn without a display.
printf '5\n2016\nn\n7\n' | recursion-lab-term --save-maps maps >election.out 2>election.err ||
    fail "2016 map: exit status $?"
grep -q '^Minimum needed to win:      29,170,911 (Correct)$' election.out ||
    fail "2016: $(cat election.out election.err)"
[ "$(od -An -c -j1 -N3 maps/2016.png 2>/dev/null | tr -d ' ')" = "PNG" ] ||
    fail "2016 map: no PNG picture in maps/"
[ -s election.err ] && fail "2016 map: $(cat election.err)"
# The windowed program's console window needs a display and keys typed into it: that is
# checked in the build tree by tests/xvfb; here only its options, above.
echo "SKIPPED: recursion-lab's console window (no display in this root)"
cd /
rm -rf "$WORK"

echo "=== apt-get remove, then purge"
apt-get remove -y -q recursion-lab
left() {
    while IFS= read -r path; do
        if [ -L "$path" ] || { [ -e "$path" ] && [ ! -d "$path" ]; }; then
            echo "$path"
        elif [ -d "$path" ] && [ -z "$(ls -A "$path")" ] && ! dpkg -S "$path" >/dev/null 2>&1; then
            echo "$path/ (empty, owned by no package)"
        fi
    done <"$FILES"
}
remains=$(left)
[ -z "$remains" ] || fail "left after apt-get remove: $remains"
# A package without configuration files is forgotten by dpkg on removal already.
if dpkg-query -W recursion-lab >/dev/null 2>&1; then
    apt-get purge -y -q recursion-lab
fi
dpkg-query -W -f='${Status}' recursion-lab 2>/dev/null | grep -q installed &&
    fail "recursion-lab is still known to dpkg after purge"
remains=$(left)
[ -z "$remains" ] || fail "left after apt-get purge: $remains"
rm -f "$FILES"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "=== the package installs, runs from PATH and leaves nothing behind"

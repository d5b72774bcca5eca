#!/bin/sh
# Takes the README's screenshots of the map window with the real program on a
# virtual display: a county map with its fewest stockpiles, the 2016 election and
# the 1828 election. Writes docs/map-*.png.
#
# Usage: tools/screenshots/make-screenshots.sh [build folder]   (default: build)
# Needs: Xvfb, xdotool, ImageMagick's import (scripts/install-deps installs them).
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
program=$build/src/recursion-lab-term
docs=$root/docs
county_map=${COUNTY_MAP:-utah-counties.dst}

[ -x "$program" ] || { echo "make-screenshots: build $program first" >&2; exit 1; }
mkdir -p "$docs"
work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
    exec 3>&- 2>/dev/null || true
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# A free display number: the first without a lock file.
display=99
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
unset QT_QPA_PLATFORM
tries=0
until xdotool getdisplaygeometry >/dev/null 2>&1; do
    tries=$((tries + 1)); [ $tries -lt 100 ] || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done

mkfifo "$work/in"
(cd "$work" && exec "$program" <"$work/in" >"$work/out" 2>"$work/err") &
program_pid=$!
exec 3>"$work/in"

# Waits until the program's output holds `text` for the n-th time.
wait_for() {
    text=$1 count=$2 tries=0
    while [ "$(grep -o -F "$text" "$work/out" 2>/dev/null | wc -l)" -lt "$count" ]; do
        tries=$((tries + 1))
        if [ $tries -gt 1200 ] || ! kill -0 "$program_pid" 2>/dev/null; then
            echo "make-screenshots: no \"$text\" from the program" >&2
            cat "$work/out" "$work/err" >&2
            exit 1
        fi
        sleep 0.1
    done
}

# Saves the map window once two grabs in a row are the same (the repaint that
# ends a drawing is queued, so the first grab may come before it).
shoot() {
    window=$(xdotool search --sync --onlyvisible --pid "$program_pid" | head -n 1)
    import -window "$window" "$work/a.png"
    tries=0
    while :; do
        sleep 0.2
        import -window "$window" "$work/b.png"
        if [ "$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1)" = "0" ]; then break; fi
        mv "$work/b.png" "$work/a.png"
        tries=$((tries + 1)); [ $tries -lt 25 ] || break
    done
    mv "$work/a.png" "$docs/$1"
    echo "wrote docs/$1"
}

printf '3\n%s\n' "$county_map" >&3
wait_for "Another test case?" 1
shoot map-county-stockpiles.png
printf 'n\n5\n2016\n' >&3
wait_for "Another year?" 1
shoot map-election-2016.png
printf 'y\n1828\n' >&3
wait_for "Another year?" 2
shoot map-election-1828.png
printf 'n\n7\n' >&3
wait "$program_pid" || true
program_pid=""

#!/bin/sh
# Photographs the shapes demo window (tests/gwindowdemo_qttest.cpp) on a virtual X
# server: one of each shape, text in two fonts and the "File" menu open.
#   tools/window-screenshot.sh [build-dir] [output.png]
# Needs Xvfb, xdotool and ImageMagick's import (scripts/install-deps installs them).
set -eu

BUILD=${1:-build}
OUT=${2:-window-demo.png}
DEMO="$BUILD/tests/gwindowdemo_qttest"
[ -x "$DEMO" ] || { echo "window-screenshot: build $DEMO first" >&2; exit 1; }

# Inside the virtual server: start the demo holding its window open, wait until the
# window is mapped and its menu has opened, photograph the whole screen (the open
# menu is a window of its own), then let the demo finish.
xvfb-run -a -s "-screen 0 760x520x24" sh -c '
    CVL_DEMO_HOLD_MS=6000 QT_QPA_PLATFORM=xcb "$0" >/dev/null &
    pid=$!
    xdotool search --sync --onlyvisible --name "Shapes demo" >/dev/null
    # The menu opens after the canvas checks; give the popup time to map.
    sleep 2
    import -window root "$1"
    wait $pid
' "$DEMO" "$OUT"
echo "window-screenshot: wrote $OUT"

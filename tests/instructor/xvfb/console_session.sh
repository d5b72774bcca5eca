#!/bin/sh
# A user session with the real windowed program: starts recursion-lab on a private
# Xvfb display, types menu choice 1 and a doctor test file into the console window
# with real key events, reads back what the window shows (Select All and Copy from
# the window, then the clipboard), quits, and checks the title and a clean exit.
# Usage: console_session.sh <path of recursion-lab> [screenshot.png]
# Exits 77 (skipped) only when no X server can be started.
set -u

program="$1"
screenshot="${2:-}"
. "$(dirname "$0")/../../xvfb/xvfb-session.sh"
# A real X window on that display, whatever platform the caller's environment picks
# (the offscreen one shows no window to find).
QT_QPA_PLATFORM=xcb
export QT_QPA_PLATFORM

# A private settings directory, and a working directory without test files.
mkdir "$work/run"
(cd "$work/run" && TMPDIR="$work" exec "$program" >"$work/out" 2>"$work/err") &
program_pid=$!

await_console
window="$console"
focus_console || fail "cannot focus the console window"

wait_for shows "Enter your choice: " || fail "no menu prompt; the window shows: $(window_text)"
xdotool type --delay 30 "1"
xdotool key Return
wait_for shows "Enter test file name: " || fail "no file prompt; the window shows: $(window_text)"
xdotool type --delay 30 "exact-fit.dwo"
# Typed input is bold blue: once the name shows, the window's pixels hold pure blue.
blue_on_screen() {
    import -window "$window" "$work/shot.png" 2>/dev/null || return 1
    blue="$(convert "$work/shot.png" -fill black +opaque '#0000FF' -fill white -opaque '#0000FF' \
        -format '%[fx:round(mean*w*h)]' info:)"
    [ "$blue" -gt 0 ]
}
wait_for blue_on_screen || fail "no blue typed input on screen"
xdotool key Return
wait_for shows "Another test case?" || fail "the driver did not finish; the window shows: $(window_text)"

window_text >"$work/shown"
for expected in \
    "Enter your choice: 1" \
    "Enter test file name: exact-fit.dwo" \
    "   Doctor Sato (6 hours free)" \
    "Good news! Everyone can indeed be seen." \
    "The test case confirms your result that there should be a way to schedule everyone."; do
    grep -qxF -- "$expected" "$work/shown" ||
        fail "the window does not show '$expected'; it shows: $(cat "$work/shown")"
done

# For the picture, end the selection that reading the window left, and wait until
# no highlight color is left.
xdotool key End
unselected() {
    import -window "$window" "$work/shot.png" 2>/dev/null || return 1
    [ "$(convert "$work/shot.png" -fill black +opaque '#308CC6' -fill white -opaque '#308CC6' \
        -format '%[fx:round(mean*w*h)]' info:)" -eq 0 ]
}
if [ -n "$screenshot" ]; then
    wait_for unselected || fail "the selection did not end"
    cp "$work/shot.png" "$screenshot"
fi

xdotool type --delay 30 "n"
xdotool key Return
xdotool type --delay 30 "7"
xdotool key Return
completed() { [ "$(xdotool getwindowname "$window")" = "Console [completed]" ]; }
wait_for completed || fail "title is '$(xdotool getwindowname "$window")', not 'Console [completed]'"
wait_for shows "Have a nice day!" || fail "no farewell; the window shows: $(window_text)"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended before the window was closed"

# Typing after shutdown changes nothing.
before="$(window_text)"
xdotool type --delay 30 "late"
xdotool key Return
[ "$(window_text)" = "$before" ] || fail "input after shutdown changed the window"

xdotool key ctrl+q
await_exit "after Ctrl+Q in the console"
[ "$status" -eq 0 ] || fail "exit status $status after closing the console"
if grep -q '^\*\*\*' "$work/err"; then
    fail "a failure report was printed"
fi

# Closing the console while main waits for input ends the process cleanly.
(cd "$work/run" && TMPDIR="$work" exec "$program" >"$work/out" 2>"$work/err") &
program_pid=$!
await_console
window="$console"
focus_console || fail "cannot focus the second console window"
wait_for shows "Enter your choice: " || fail "no menu prompt in the second session"
xdotool key ctrl+q
await_exit "after Ctrl+Q at the menu's prompt"
[ "$status" -eq 0 ] || fail "exit status $status after closing the console during a read"
[ -s "$work/err" ] && fail "standard error is not empty after closing during a read"
echo "PASS"

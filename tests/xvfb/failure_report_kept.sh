#!/bin/sh
# A failure in the real windowed program keeps its report on screen: recursion-lab on
# a private Xvfb display opens a malformed doctor file of the student's own, the
# console window goes on showing the whole report (with the file and line) under a
# title that says the program failed, the process waits for the person, and closing
# the window ends it with the abort status a failure has always had. The same for
# end of input (Ctrl+D) at the menu's prompt.
# Usage: failure_report_kept.sh <path of recursion-lab> [screenshot.png]
# Exits 77 (skipped) only when no X server can be started.
set -u

program="$1"
screenshot="${2:-}"
. "$(dirname "$0")/xvfb-session.sh"

# A private settings directory, and a working directory holding the student's file.
mkdir "$work/run"
printf 'Doctor Ann: 3\nPatient Bo 3\nAnswer: true\n' >"$work/run/my-clinic.dwo"
(cd "$work/run" && TMPDIR="$work" exec "$program" >"$work/out" 2>"$work/err") &
program_pid=$!

await_console
window="$console"
focus_console || fail "cannot focus the console window"

failed() { [ "$(xdotool getwindowname "$window")" = "Console [failed]" ]; }

wait_for shows "Enter your choice: " || fail "no menu prompt; the window shows: $(window_text)"
xdotool type --delay 30 "1"
xdotool key Return
wait_for shows "Enter test file name: " || fail "no file prompt; the window shows: $(window_text)"
xdotool type --delay 30 "my-clinic.dwo"
xdotool key Return
wait_for failed || fail "title is '$(xdotool getwindowname "$window")', not 'Console [failed]'"
wait_for shows "*** Stack trace" || fail "no call-stack listing; the window shows: $(window_text)"
# Reading the window is retried: on a busy machine one copy can miss its limit.
copy_shown() { window_text >"$work/shown"; }
wait_for copy_shown || fail "cannot read the window's text"
for expected in \
    "*** An ErrorException occurred during program execution: " \
    "*** Line should have exactly two components." \
    "*** In file my-clinic.dwo, line 2."; do
    grep -qxF -- "$expected" "$work/shown" ||
        fail "the window does not show '$expected'; it shows: $(cat "$work/shown")"
done
# Long after the 0.1 seconds in which the failure used to end the process.
kill -0 "$program_pid" 2>/dev/null || fail "the program ended before the window was closed"
# For the picture, end the selection that reading the window left (a click in the
# text), and wait until no highlight color is left.
xdotool mousemove --window "$window" 200 200 click 1
unselected() {
    import -window "$window" "$work/shot.png" 2>/dev/null || return 1
    [ "$(convert "$work/shot.png" -fill black +opaque '#308CC6' -fill white -opaque '#308CC6' \
        -format '%[fx:round(mean*w*h)]' info:)" -eq 0 ]
}
if [ -n "$screenshot" ]; then
    wait_for unselected || fail "the selection did not end"
    cp "$work/shot.png" "$screenshot"
fi

xdotool key ctrl+q
await_exit "after Ctrl+Q in the failed console"
[ "$status" -eq 134 ] || fail "exit status $status after closing the failed console, not 134 (abort)"

# End of input at the menu's prompt: the same, with the report of the read.
(cd "$work/run" && TMPDIR="$work" exec "$program" >"$work/out" 2>"$work/err") &
program_pid=$!
await_console
window="$console"
focus_console || fail "cannot focus the second console window"
wait_for shows "Enter your choice: " || fail "no menu prompt in the second session"
xdotool key ctrl+d
wait_for failed || fail "title is '$(xdotool getwindowname "$window")' after Ctrl+D"
wait_for shows "End of input" || fail "no report of the end of input; the window shows: $(window_text)"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended before the window was closed"
xdotool key ctrl+q
await_exit "after Ctrl+Q after Ctrl+D"
[ "$status" -eq 134 ] || fail "exit status $status after Ctrl+D and closing, not 134 (abort)"
echo "PASS"

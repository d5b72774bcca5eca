#!/bin/sh
# Watching switched on from inside the real windowed program, started without
# --watch, on a private Xvfb display with real key events: the console's Options
# menu item "Watch Searches" (Alt+O, W) writes "watch=true" into the settings file,
# and the disaster search started next is replayed in the map window (which widens
# for the call stack while a replay runs) until End and Enter end it; only then does
# the verdict show. A second run finds watching remembered and replays at once;
# unticking the item there forgets it, and the next search answers straight away.
# recursion-lab-term, with no console, leaves the remembered setting alone.
# Usage: watch_from_options.sh <path of recursion-lab> <path of recursion-lab-term>
# Exits 77 (skipped) only when no X server can be started.
set -u

program="$1"
term="$2"
. "$(dirname "$0")/../../xvfb/xvfb-session.sh"
QT_QPA_PLATFORM=xcb
export QT_QPA_PLATFORM

settings="$work/cvl-jar-settings.txt"
verdict="Yes! Your function reports that you can prepare for a disaster."
panel_width=640 # the call stack's strip beside the map while a replay runs

mkdir "$work/run"
start_program() {
    (cd "$work/run" && TMPDIR="$work" exec "$program" >"$work/out" 2>"$work/err") &
    program_pid=$!
    await_console
    to_console
    wait_for shows "Enter your choice: " || fail "no menu prompt; the window shows: $(console_text)"
}
find_map() { xdotool search --onlyvisible --name '^Disaster Preparation' >"$work/map" 2>/dev/null; }
to_console() { focus_console || fail "cannot focus the console window"; }
verdicts_shown() { [ "$(console_text | grep -cxF -- "$verdict")" -eq "$1" ]; }

answer() {
    xdotool type --delay 30 "$1"
    xdotool key Return
}

# Menu choice 2 on line-of-three.dst up to the number of cities; leaves $map and
# $map_width (the map window's own width, without the call stack's strip).
open_line_of_three() {
    answer 2
    wait_for shows "Enter test file name: " || fail "no file prompt; the window shows: $(console_text)"
    answer line-of-three.dst
    wait_for shows "Enter a number of cities" || fail "no count prompt; the window shows: $(console_text)"
    wait_for find_map || fail "the map window did not appear"
    map="$(head -n 1 "$work/map")"
    map_width="$(width_of "$map")"
    [ -n "$map_width" ] || fail "cannot read the map window's width"
}
width_of() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p'; }
map_is() { [ "$(width_of "$map")" -eq "$1" ]; }
replaying() { map_is $((map_width + panel_width)); }

watch_on_in_file() { grep -qx 'watch=true' "$settings" 2>/dev/null; }
watch_off_in_file() { [ -f "$settings" ] && ! watch_on_in_file; }
toggle_watch_item() {
    to_console
    xdotool key alt+o
    xdotool key w
}

# Replays the search for two stockpiles, pauses it (a replay left playing ends by
# itself), ends it with the given keys in the map window and waits for the verdict,
# which must not show before.
watched_search() {
    answer 2
    wait_for replaying || fail "no replay: the map window is $(width_of "$map") wide"
    focus_window "$map" || fail "cannot focus the map window"
    xdotool key space
    to_console
    verdicts_shown "$1" || fail "the verdict showed while the replay ran: $(console_text)"
    focus_window "$map" || fail "cannot focus the map window"
    shift
    xdotool key "$@"
    wait_for map_is "$map_width" || fail "the replay did not end: $(width_of "$map") wide"
    to_console
}

quit_program() {
    answer ""
    wait_for shows "Another test case?" || fail "no next-case prompt; the window shows: $(console_text)"
    answer n
    answer 7
    wait_for shows "Have a nice day!" || fail "no farewell; the window shows: $(console_text)"
    to_console
    xdotool key ctrl+q
    await_exit "after Ctrl+Q in the console"
    [ "$status" -eq 0 ] || fail "exit status $status after closing the console"
    [ -s "$work/err" ] && fail "standard error is not empty"
}

# First run: nothing is watched until the item is ticked. The slowest replay speed
# (6 steps at 2 a second, then the answer held) leaves seconds to pause it in.
printf 'watchspeed=2\n' >"$settings"
start_program
watch_on_in_file && fail "watching is on before the item was ticked"
toggle_watch_item
wait_for watch_on_in_file || fail "ticking Watch Searches did not write watch=true: $(cat "$settings")"
open_line_of_three
watched_search 0 End Return
wait_for verdicts_shown 1 || fail "no verdict after the replay; the window shows: $(console_text)"
quit_program

# With watching remembered, the program without a console still answers at once:
# a replay there would wait for keys, and end of input would end the program early.
printf '2\nline-of-three.dst\n2\n\nn\n7\n' |
    (cd "$work/run" && TMPDIR="$work" timeout 60 "$term" >"$work/term-out" 2>"$work/err")
status=$?
[ "$status" -eq 0 ] || fail "recursion-lab-term ended with status $status"
grep -qF -- "$verdict" "$work/term-out" || fail "recursion-lab-term printed: $(cat "$work/term-out")"
[ -s "$work/err" ] && fail "recursion-lab-term wrote to standard error"

# Second run: watching is remembered and replays without the menu.
start_program
open_line_of_three
watched_search 0 Escape
wait_for verdicts_shown 1 || fail "no verdict after the remembered replay: $(console_text)"
# Unticked, it is forgotten, and the next search answers with no replay.
toggle_watch_item
wait_for watch_off_in_file || fail "unticking Watch Searches left: $(cat "$settings")"
answer 2
wait_for verdicts_shown 2 || fail "the unwatched search gave no verdict; the map window is \
$(width_of "$map") wide; the console shows: $(console_text)"
map_is "$map_width" || fail "a replay ran with watching off"
quit_program
echo "PASS"

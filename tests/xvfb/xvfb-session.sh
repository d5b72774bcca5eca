# Shared by the Xvfb session tests, sourced after they set $program: a scratch folder
# in $work, cleanup on exit, fail and wait_for helpers, and a private Xvfb display in
# $DISPLAY (exit 77, skipped, when none can start).

work="$(mktemp -d)"
xvfb_pid=""
program_pid=""

cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/err" ] && { echo "--- program's standard error:" >&2; cat "$work/err" >&2; }
    exit 1
}

# Waits until the command succeeds; gives up after 60 seconds of the clock, however long
# each try takes on a busy machine.
wait_for() {
    deadline=$(($(date +%s) + 60))
    until "$@"; do
        [ "$(date +%s)" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

# Whether the program started last has ended (a child not yet waited for is a zombie).
program_ended() {
    [ ! -e "/proc/$program_pid" ] || grep -q '^[0-9]* ([^)]*) Z' "/proc/$program_pid/stat" 2>/dev/null
}
# Waits, within the limit, for the program started last to end, and leaves its exit
# status in $status; a program that does not end fails the test instead of hanging it.
await_exit() {
    wait_for program_ended || fail "the program did not end: $1"
    wait "$program_pid"
    status=$?
    program_pid=""
}

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: Xvfb is not installed"
    exit 77
fi
for tool in xdotool xclip import; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (run scripts/install-deps)"
done

# Xvfb picks a free display number and writes it to descriptor 3. -noreset keeps it
# up between the two sessions (it resets when its last client leaves, and a program
# connecting during the reset fails).
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
if ! wait_for test -s "$work/display"; then
    echo "SKIP: Xvfb did not start:"
    cat "$work/xvfb.log"
    exit 77
fi
DISPLAY=":$(cat "$work/display")"
export DISPLAY

# What the focused window shows, through its own Select All and Copy. The clipboard
# first holds a marker, so that a copy not yet made is never read as the window's text.
copied() { [ "$(xclip -o -selection clipboard 2>/dev/null)" != "<no copy yet>" ]; }
window_text() {
    printf '%s' "<no copy yet>" | xclip -i -selection clipboard 2>/dev/null
    xdotool key ctrl+a ctrl+c
    copy_tries=0
    until copied; do
        copy_tries=$((copy_tries + 1))
        [ "$copy_tries" -gt 100 ] && return 1
        sleep 0.1
    done
    xclip -o -selection clipboard 2>/dev/null
}

# The program's console window: await_console waits for it and sets $console to its id.
find_console() { xdotool search --onlyvisible --name '^Console' >"$work/console" 2>/dev/null; }
await_console() {
    wait_for find_console || fail "the console window did not appear"
    console="$(head -n 1 "$work/console")"
}
# A focus that never comes is bounded, so a busy machine retries rather than hangs.
focus_console() { focus_window "$console"; }
focus_window() { timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null; }
# What the console shows. It is focused first: a window that has just appeared takes the focus.
console_text() {
    focus_console || return 1
    window_text
}
shows() { console_text | grep -qF -- "$1"; }

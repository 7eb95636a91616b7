#!/bin/sh
# The window's own keys, pressed on a virtual display (run under xvfb-run):
#   window_keys.sh PURREL WORK
# F12 writes a screenshot into the save folder's screenshots/ and names it on stdout; F11 and
# Alt+Enter switch fullscreen on and off (told by --verbose); the icon loads without a warning.
# The status line is hidden at the start, and F3 shows and hides it: the window grows and shrinks
# by its 24 pixels so that the picture keeps its size.
set -u
P=$1
W=$2
rm -rf "$W"
mkdir -p "$W"
fail() {
    echo "window keys: $*" >&2
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    cat "$W/out.txt" "$W/err.txt" >&2
    exit 1
}
"$P" --verbose --fresh-save --save-dir "$W/save" --size 320x568 >"$W/out.txt" 2>"$W/err.txt" &
pid=$!
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Purrel$' | head -n 1)
[ -n "$wid" ] || fail "the window did not appear"
# Waits up to 20 s for a line matching $2 in file $1.
await() {
    i=0
    while ! grep -q "$2" "$1" 2>/dev/null; do
        i=$((i + 1))
        [ $i -le 200 ] || fail "no \"$2\" in $1"
        sleep 0.1
    done
}
# Waits up to 10 s for the window to be $1 pixels tall.
await_height() {
    i=0
    while :; do
        h=$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^HEIGHT=//p')
        [ "$h" = "$1" ] && return 0
        i=$((i + 1))
        [ $i -le 100 ] || fail "the window is $h pixels tall, not $1 ($2)"
        sleep 0.1
    done
}
sleep 0.5
await_height 618 "568 of picture and 50 of banner strip, no status line"
xdotool key --window "$wid" F3
await "$W/err.txt" "window: status line on"
await_height 642 "the status line added"
xdotool key --window "$wid" F3
await "$W/err.txt" "window: status line off"
await_height 618 "the status line gone again"
xdotool key --window "$wid" F12
await "$W/out.txt" "purrel: screenshot $W/save/screenshots/purrel-.*\\.png"
shot=$(sed -n 's/^purrel: screenshot //p' "$W/out.txt" | head -n 1)
[ -s "$shot" ] || fail "the screenshot $shot is missing or empty"
xdotool key --window "$wid" F11
await "$W/err.txt" "window: fullscreen on"
xdotool key --window "$wid" alt+Return
await "$W/err.txt" "window: fullscreen off"
# The window took its icon from the tree (a missing or unreadable one is warned about).
if grep -q "window: .*icon" "$W/err.txt"; then fail "the window icon did not load"; fi
kill "$pid"
wait "$pid" 2>/dev/null
exit 0

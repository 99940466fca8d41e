#!/usr/bin/env bash
# Recording the window manager's own shortcuts on an X11 desktop: openbox with
# its default bindings, real clicks and XTEST key presses. Each of Alt+Tab,
# Ctrl+Alt+Left, Alt+F4 and (Windows key held) D is typed into a key's box;
# the window manager must act on none of them (the window stays open and
# active), the simulated PX-10 must hold what was typed after Save, and once
# capture has ended openbox's Alt+Tab must switch windows again.
# Usage: desktop_keys_openbox.sh BIN_DIR   (BIN_DIR holds Velorin, Dovrane.dll and pxsim)
# Exit 77 (skipped) when a tool is missing.
set -euo pipefail

bin=${1:?usage: desktop_keys_openbox.sh BIN_DIR}
# shellcheck source=SCRIPTDIR/../../scripts/lib/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/session.sh"
require_tools Xvfb xdotool openbox xprop xmessage
private_session

fail() {
    echo "FAIL: $*" >&2
    for log in openbox velorin; do
        [[ -s $tmp/$log.log ]] && { echo "--- $log log:" >&2; cat "$tmp/$log.log" >&2; }
    done
    exit 1
}

start_xvfb 1024x768x24 "$tmp/xvfb.log" || fail "Xvfb did not start"
# openbox with its default bindings (Alt+Tab, Alt+F4, Ctrl+Alt+arrows, Windows+D).
HOME=$tmp openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
pids+=("$!")
retry 100 xprop -root -f _NET_SUPPORTING_WM_CHECK 32x _NET_SUPPORTING_WM_CHECK ||
    fail "openbox did not start"
retry 100 bash -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" || fail "openbox did not start"

start_pxsim "$bin" "$tmp/pxsim.log" || fail "pxsim did not answer"
id=$("$bin/pxsim" plug px10 | tr -d '[:space:]')
[[ -n $id ]] || fail "pxsim plug printed no id"

# A second window for Alt+Tab to switch to.
xmessage -name other -geometry 200x100+10+10 "another window" &
pids+=("$!")
other=$(find_window 20 --classname '^other$') ||
    fail "the second window did not appear"

QT_QPA_PLATFORM=xcb "$bin/Velorin" >"$tmp/velorin.log" 2>&1 &
velorin=$!
pids+=("$velorin")
wid=$(find_window 20 --name '^Velorin v1\.0 Beta$') ||
    fail "the main window did not appear"

active() { printf '%d\n' "$(xdotool getactivewindow 2>/dev/null || echo 0)"; }
click() {
    xdotool mousemove --sync --window "$wid" "$1" "$2"
    xdotool click 1
}
# Waits until the window manager reports window $1 active.
wait_active() {
    retry 50 bash -c "[[ \$(xdotool getactivewindow) == $1 ]]"
}

xdotool windowactivate --sync "$wid"
wait_active "$wid" || fail "Velorin did not become active"

# Each combination into its own key's box (client coordinates of the box centres).
# The grab is taken once Velorin has handled the click; a slow (sanitized,
# loaded) run needs a moment before the keys, which would otherwise reach
# openbox first.
settle=${VELORIN_TEST_SETTLE:-1}
type_into() {
    click "$1" "$2"
    sleep "$settle"
    shift 2
    xdotool "$@"
    sleep 0.3
    kill -0 "$velorin" 2>/dev/null || fail "Velorin ended after: $*"
    [[ $(active) == "$wid" ]] || fail "the window manager switched away after: $*"
}
type_into 466 175 key --delay 60 alt+Tab
type_into 466 107 key --delay 60 ctrl+alt+Left
type_into 116 175 key --delay 60 alt+F4
type_into 116 107 keydown super sleep 0.1 key d sleep 0.1 keyup super
xdotool search --onlyvisible --name '^Velorin v1\.0 Beta$' >/dev/null || fail "the window was hidden"

# Save ends capture (a button is selected) and answers with a message box.
click 482 382
box=$(find_window 10 --name '^Velorin$') || fail "no message box after Save"
xdotool windowactivate --sync "$box"
xdotool key Return
retry 50 bash -c "! xdotool search --onlyvisible --name '^Velorin\$' >/dev/null" || fail "the message box did not close"

stored=$("$bin/pxsim" keys "$id" | tr -d '[:space:]' | tr '[:upper:]' '[:lower:]')
# Alt+Tab 04 2B, Ctrl+Alt+Left 05 50, Alt+F4 04 3D, D 00 07; keys 4 and 5 as they were.
expected=00042b0550043d000700510052000000
[[ $stored == "$expected" ]] || fail "the remote holds $stored, expected $expected"

# Capture has ended: openbox has its keyboard back, and Alt+Tab switches windows.
xdotool windowactivate --sync "$wid"
wait_active "$wid" || fail "Velorin did not become active again"
xdotool key --delay 60 alt+Tab
wait_active "$other" || fail "openbox's Alt+Tab did not switch windows after capture ended (active: $(active))"
echo "PASS: the remote holds $stored; Alt+Tab switches windows after capture"

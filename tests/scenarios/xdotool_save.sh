#!/usr/bin/env bash
# A person's session, with real X key and mouse events: click the first key's
# label box, type Ctrl+Shift+F5, click Save, confirm the message. The
# simulated PX-10 must then hold 0x03 0x3E for that key.
# Usage: xdotool_save.sh BIN_DIR   (BIN_DIR holds Velorin, Dovrane.dll and pxsim)
# Exit 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail

bin=${1:?usage: xdotool_save.sh BIN_DIR}
# shellcheck source=SCRIPTDIR/../../scripts/lib/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/session.sh"
require_tools Xvfb xdotool
private_session

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A private X server on a free display number and a private simulated PX-10.
start_px10_session "$bin"
start_velorin_window "$bin/Velorin"

# Client coordinates: the centre of key slot 0's box and of the Save button.
click() {
    xdotool mousemove --sync --window "$wid" "$1" "$2"
    xdotool click 1
}
click 466 175
xdotool key --delay 50 ctrl+shift+F5
sleep 0.3
click 482 382

box=$(find_window 10 --name '^Velorin$') ||
    fail "no message box after Save"
xdotool windowfocus --sync "$box"
xdotool key Return
retry 50 bash -c "! xdotool search --onlyvisible --name '^Velorin\$' >/dev/null" ||
    fail "the message box did not close"

stored=$("$bin/pxsim" keys "$id" | tr -d '[:space:]' | tr '[:upper:]' '[:lower:]')
expected=00033e003e0005004b00510052000000
if [[ $stored != "$expected" ]]; then
    echo "velorin log:" >&2
    cat "$tmp/velorin.log" >&2
    fail "the remote holds $stored, expected $expected"
fi

# Esc closes the window now that the Save button, not a key box, is selected.
xdotool windowfocus --sync "$wid"
xdotool key Escape
retry 50 bash -c "! kill -0 $velorin 2>/dev/null" || fail "Esc did not close the window"
echo "PASS: the remote holds $stored"

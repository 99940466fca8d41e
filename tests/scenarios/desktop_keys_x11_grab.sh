#!/usr/bin/env bash
# Who holds the X keyboard, seen from outside by another client asking for it:
# Velorin while a key's box is selected in its active window, nobody once a
# button has been clicked or Velorin has died. While another client holds the
# keyboard, Velorin waits; once it is let go, Velorin takes it.
# Usage: desktop_keys_x11_grab.sh BIN_DIR PROBE_TOOL
#   BIN_DIR holds Velorin, Dovrane.dll and pxsim; PROBE_TOOL is x_hold_keyboard.
# Exit 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail

bin=${1:?usage: desktop_keys_x11_grab.sh BIN_DIR PROBE_TOOL}
probe_tool=${2:?usage: desktop_keys_x11_grab.sh BIN_DIR PROBE_TOOL}
# shellcheck source=SCRIPTDIR/../../scripts/lib/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/session.sh"
require_tools Xvfb xdotool
private_session

fail() {
    echo "FAIL: $*" >&2
    [[ -s $tmp/velorin.log ]] && { echo "--- velorin log:" >&2; cat "$tmp/velorin.log" >&2; }
    exit 1
}

start_xvfb 1024x768x24 "$tmp/xvfb.log" || fail "Xvfb did not start"
start_pxsim "$bin" "$tmp/pxsim.log" || fail "pxsim did not answer"
"$bin/pxsim" plug px10 >/dev/null

start_velorin() {
    start_velorin_window "$bin/Velorin"
}
click() {
    xdotool mousemove --sync --window "$wid" "$1" "$2" click 1
}
# Waits until another client finds the keyboard as $1 says (free or taken).
keyboard_is() {
    retry 50 bash -c "[[ \$('$probe_tool' probe) == $1 ]]"
}

start_velorin
keyboard_is free || fail "the keyboard is taken before any key's box was clicked"
click 466 175
keyboard_is taken || fail "Velorin did not take the keyboard for the selected key's box"
click 466 107
keyboard_is taken || fail "Velorin let the keyboard go on a click on another key's box"
click 300 382
keyboard_is free || fail "Velorin kept the keyboard after a button was clicked"

# Another client holds the keyboard when the box is clicked; once it lets go,
# Velorin takes it.
coproc holder { exec "$probe_tool" hold; }
# shellcheck disable=SC2154 # coproc sets holder_PID
holder_pid=$holder_PID  # bash forgets holder_PID once the holder ends
pids+=("$holder_pid")
read -r -t 10 answer <&"${holder[0]}" || fail "the keyboard holder did not answer"
[[ $answer == held ]] || fail "the keyboard holder: $answer"
click 116 175
sleep 0.5
# The holder lets go when its standard input ends.
eval "exec ${holder[1]}>&-"
wait "$holder_pid" 2>/dev/null || true
keyboard_is taken || fail "Velorin did not take the keyboard once the other client let it go"

# A program that dies holding the keyboard gives it back with its connection.
kill -KILL "$velorin"
wait "$velorin" 2>/dev/null || true
keyboard_is free || fail "the keyboard stayed taken after Velorin died"
echo "PASS: Velorin holds the keyboard exactly while a key's box is selected"

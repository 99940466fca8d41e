#!/usr/bin/env bash
# A screen reader's view of the window: the AT-SPI tree read with pyatspi in a
# private D-Bus session, over a private X server and a simulated PX-10. The
# nine regions must be named buttons whose names follow a capture typed from
# the keyboard and a load from the remote; then, still from the keyboard alone
# and with recording holding the X keyboard, the box menu and the key picker
# get the keys, the picked key reaches the box's name, and Space on Save
# stores it in the remote.
# Usage: atspi_regions.sh BIN_DIR   (BIN_DIR holds Velorin, Dovrane.dll and pxsim)
# Exit 77 (skipped) when Xvfb, xdotool, dbus-run-session or pyatspi is missing.
set -euo pipefail

bin=${1:?usage: atspi_regions.sh BIN_DIR}
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=SCRIPTDIR/../../scripts/lib/session.sh
source "$here/../../scripts/lib/session.sh"
require_tools Xvfb xdotool dbus-run-session /usr/bin/python3
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: pyatspi is not installed (python3-pyatspi)"
    exit 77
fi
private_session

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

start_px10_session "$bin"

# The session bus and the accessibility bus it starts on demand are this
# test's own; the reader starts Velorin inside it and stops it at the end.
status=0
dbus-run-session -- /usr/bin/python3 "$here/atspi_regions.py" "$bin" "$id" "$tmp/velorin.log" || status=$?
if ((status != 0)); then
    echo "velorin log:" >&2
    cat "$tmp/velorin.log" >&2 || true
    fail "the accessible tree did not read as expected"
fi

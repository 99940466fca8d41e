#!/usr/bin/env bash
# The X server that the session scripts start stays the same server for the
# whole test: it does not reset when its last client leaves. A reset clears
# the root window's properties and, while it runs, refuses new clients, which
# made the window tests fail now and then with "could not connect to display".
# Exit 77 (skipped) when Xvfb, xdotool or xprop is missing.
set -euo pipefail

here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=SCRIPTDIR/../../scripts/lib/session.sh
source "$here/../../scripts/lib/session.sh"
require_tools Xvfb xdotool xprop
private_session

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

start_xvfb 640x480x24 "$tmp/xvfb.log" || fail "Xvfb did not start"

# One client sets a property on the root window and leaves; it must still be
# there for the next one.
xprop -root -f VELORIN_SESSION_PROBE 8s -set VELORIN_SESSION_PROBE kept
kept=$(xprop -root VELORIN_SESSION_PROBE)
[[ $kept == *'"kept"'* ]] || fail "the server reset after its only client left: $kept"

# Clients that come while others leave are all taken in.
refused=$tmp/refused
workers=()
for worker in 1 2 3 4; do
    (
        for ((i = 0; i < 40; i++)); do
            xdotool getdisplaygeometry >/dev/null 2>&1 || echo "worker $worker, client $i" >>"$refused"
        done
    ) &
    workers+=("$!")
done
wait "${workers[@]}"
if [[ -s $refused ]]; then
    cat "$tmp/xvfb.log" >&2
    fail "$(wc -l <"$refused") of 160 clients were refused: $(head -n1 "$refused") first"
fi
echo "the server kept its state and took every client"

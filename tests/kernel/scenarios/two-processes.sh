#!/usr/bin/env bash
# Two processes at one PX-20: the program's library storing and fetching
# back to back with no pause, and velorinctl setting keys beside it. They
# must take turns on the wire, neither may see a failed or mixed-up transfer,
# and velorinctl must never find the remote busy.
set -euo pipefail
source "$(dirname "$0")/../rig/guest-lib.sh"

rig_remote px20 px20 dummy_udc.0
export RIG_REMOTES="px20:$RIG_CONTROL_DIR/px20.sock"
rig_checks 'TwoProcesses.*'

#!/usr/bin/env bash
# Two processes at one PX-20: the program's library storing and fetching
# with 5 ms pauses, and velorinctl setting keys beside it. They must take
# turns on the wire and neither may see a failed or mixed-up transfer.
set -euo pipefail
source "$(dirname "$0")/../rig/guest-lib.sh"

rig_remote px20 px20 dummy_udc.0
export RIG_REMOTES="px20:$RIG_CONTROL_DIR/px20.sock"
rig_checks 'TwoProcesses.*'

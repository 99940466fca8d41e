#!/usr/bin/env bash
# No udev daemon runs (as in some containers and minimal systems): the
# library hears the kernel's own uevents; the nodes come from devtmpfs.
set -euo pipefail
source "$(dirname "$0")/../rig/guest-lib.sh"

[[ ! -e /run/udev/control ]] || rig_die "a udev daemon is running"
rig_remote px10 px10 dummy_udc.0
export RIG_REMOTES="px10:$RIG_CONTROL_DIR/px10.sock"
export RIG_UDEVD=0
rig_checks 'HotPlug.*'

#!/usr/bin/env bash
# With systemd-udevd running (from the host root) and the shipped rule
# installed: hot-plug notices come from udev after its rules ran, and the
# rule opens the configuration interface, and only it, to the seat's user.
set -euo pipefail
source "$(dirname "$0")/../rig/guest-lib.sh"

mkdir -p /run/udev/rules.d
cp "$RIG_SOURCE_DIR/res/udev/70-velorin.rules" /run/udev/rules.d/
rig_udevd
rig_remote px10 px10 dummy_udc.0
rig_remote px20 px20 dummy_udc.1
udevadm settle --timeout=30
export RIG_REMOTES="px10:$RIG_CONTROL_DIR/px10.sock px20:$RIG_CONTROL_DIR/px20.sock"
export RIG_UDEVD=1
rig_checks 'HotPlug.*:UdevRule.*'

#!/usr/bin/env bash
# Hot-plug notices first without a udev daemon (as in some containers and
# minimal systems: the library hears the kernel's own uevents, the nodes come
# from devtmpfs), then with systemd-udevd from the host root and the shipped
# rule installed: notices come from udev after its rules ran, and the rule
# opens the configuration interface, and only it, to the seat's user.
set -euo pipefail
source "$(dirname "$0")/../rig/guest-lib.sh"

[[ ! -e /run/udev/control ]] || rig_die "a udev daemon is running already"
rig_remote px10 px10 dummy_udc.0
rig_remote px20 px20 dummy_udc.1
export RIG_REMOTES="px10:$RIG_CONTROL_DIR/px10.sock px20:$RIG_CONTROL_DIR/px20.sock"

status=0
RIG_UDEVD=0 rig_checks 'HotPlug.*' without-udevd || status=1

mkdir -p /run/udev/rules.d
cp "$RIG_SOURCE_DIR/res/udev/70-velorin.rules" /run/udev/rules.d/
rig_udevd
RIG_UDEVD=1 rig_checks 'HotPlug.*:UdevRule.*' with-udevd || status=1
exit "$status"

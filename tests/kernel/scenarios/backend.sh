#!/usr/bin/env bash
# Dovrane's Linux backend against a PX-10 and a PX-20 on the dummy USB bus,
# each with an interrupt OUT endpoint on its configuration interface:
# discovery, the bytes on the wire, faults, unplug and replug, both models,
# and the hidraw facts the backend is built on; then two remotes of one model.
set -euo pipefail
source "$(dirname "$0")/../rig/guest-lib.sh"

rig_remote px10 px10 dummy_udc.0
rig_remote px20 px20 dummy_udc.1
export RIG_REMOTES="px10:$RIG_CONTROL_DIR/px10.sock px20:$RIG_CONTROL_DIR/px20.sock"
export RIG_OUT_ENDPOINT=1
status=0
rig_checks 'Discovery.*:Transfer.*:Rig/Faults.*:Timing.*:Unplug.*:BothModels.*:Hidraw.*' || status=1

# The PX-20 leaves and a second PX-10 joins: two remotes of one model.
rig_remove_remote px20
rig_remote px10b px10 dummy_udc.1
export RIG_REMOTES="px10:$RIG_CONTROL_DIR/px10.sock px10:$RIG_CONTROL_DIR/px10b.sock"
rig_checks 'SameModel.*' same-model || status=1
exit "$status"

#!/usr/bin/env bash
# The same remotes without an interrupt OUT endpoint on their configuration
# interface: the kernel then sends each output report as a class Set_Report
# request on the control pipe (usb_f_hid's no_out_endpoint).
set -euo pipefail
source "$(dirname "$0")/../rig/guest-lib.sh"

rig_remote px10 px10 dummy_udc.0 --no-out-endpoint
rig_remote px20 px20 dummy_udc.1 --no-out-endpoint
export RIG_REMOTES="px10:$RIG_CONTROL_DIR/px10.sock px20:$RIG_CONTROL_DIR/px20.sock"
export RIG_OUT_ENDPOINT=0
# The input side is the same as with an OUT endpoint: the short answer's
# two 3 s waits are not spent again here.
rig_checks 'Discovery.*:Transfer.*:Rig/Faults.*:Timing.*:Unplug.*:BothModels.*:Hidraw.*-Rig/Faults.*/short:Hidraw.ShortInput*'

#!/usr/bin/env bash
# velorinctl against a PX-10 and a PX-20 on the dummy USB bus through the
# Linux backend: list, show (text and JSON), a verified set, and a set the
# remote stops answering.
set -euo pipefail
source "$(dirname "$0")/../rig/guest-lib.sh"

rig_remote px10 px10 dummy_udc.0
rig_remote px20 px20 dummy_udc.1
export RIG_REMOTES="px10:$RIG_CONTROL_DIR/px10.sock px20:$RIG_CONTROL_DIR/px20.sock"
rig_checks 'Velorinctl.*:Rig/VelorinctlSilentRemote.*'

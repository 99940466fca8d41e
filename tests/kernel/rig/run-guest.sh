#!/usr/bin/env bash
# The guest side of "run": the remotes, the fault, udevd, then the command.
set -euo pipefail
source "$(dirname "$0")/guest-lib.sh"

sockets=()
index=0
for model in $RIG_RUN_REMOTES; do
  name=$model
  [[ -e $RIG_CONTROL_DIR/$name.sock ]] && name=$model-$index
  rig_remote "$name" "$model" "dummy_udc.$index" $RIG_RUN_NO_OUT
  sockets+=("$model:$RIG_CONTROL_DIR/$name.sock")
  if ((index == 0)); then
    [[ -z $RIG_RUN_FAULT ]] || "$RIG_FIRMWARE" ctl "$RIG_CONTROL_DIR/$name.sock" fault "$RIG_RUN_FAULT"
    [[ -z $RIG_RUN_KEYS ]] || "$RIG_FIRMWARE" ctl "$RIG_CONTROL_DIR/$name.sock" keys "$RIG_RUN_KEYS"
  fi
  index=$((index + 1))
done
export RIG_REMOTES="${sockets[*]}"
if [[ $RIG_RUN_NO_OUT == --no-out-endpoint ]]; then export RIG_OUT_ENDPOINT=0; else export RIG_OUT_ENDPOINT=1; fi
if [[ $RIG_RUN_UDEVD == 1 ]]; then
  mkdir -p /run/udev/rules.d
  cp "$RIG_SOURCE_DIR/res/udev/70-velorin.rules" /run/udev/rules.d/
  rig_udevd
  export RIG_UDEVD=1
else
  export RIG_UDEVD=0
fi
cd "$RIG_SOURCE_DIR"
rig_say "running: $*"
status=0
"$@" || status=$?
dmesg >"$RIG_RUN_DIR/dmesg.command" 2>/dev/null || true
rig_say "the command ended with $status"
exit "$status"

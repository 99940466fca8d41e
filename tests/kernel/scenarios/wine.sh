#!/usr/bin/env bash
# The Windows Dovrane.dll under wine against a PX-10 and a PX-20 on the
# dummy USB bus: wine's HID bus (winebus.sys) reads their hidraw nodes, and
# velorinctl.exe lists, shows and sets through it. Set by the Windows build's
# test: RIG_WINE (wine), RIG_WINE_VELORINCTL (velorinctl.exe beside its
# Dovrane.dll), and the prefix the host made in the run folder (wine-prefix).
set -euo pipefail
source "$(dirname "$0")/../rig/guest-lib.sh"

for program in "$RIG_CHECKS" "$RIG_FIRMWARE"; do
  [[ -x $program ]] || rig_die "$program is missing: build kernel_checks and pxfirmware in the native build"
done
[[ -f $RIG_RUN_DIR/wine-prefix/system.reg ]] || rig_die "no wine prefix in the run folder (tests/kernel/rig/wine-prefix makes one)"

rig_remote px10 px10 dummy_udc.0
rig_remote px20 px20 dummy_udc.1
export RIG_REMOTES="px10:$RIG_CONTROL_DIR/px10.sock px20:$RIG_CONTROL_DIR/px20.sock"

export WINEPREFIX=$RIG_RUN_DIR/wine-prefix WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=mscoree,mshtml=
unset DISPLAY WAYLAND_DISPLAY
wineserver=${RIG_WINE%/*}/wineserver
# One wine server for every run of the program: the first wine program of a
# server starts wine's services and device drivers (about a minute here),
# which then stay for the checks' runs.
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT
rig_say "wine: starting its services and HID bus"
"$RIG_WINE" cmd.exe /c exit || rig_die "wine did not start"
rig_say "wine: ready"
rig_checks 'WineVelorinctl.*'

#!/usr/bin/env bash
# A quick run of plug_to_labels against a private pxsim, so that ctest sees the
# measurement still works; the figures come from measure.sh.
# Usage: plug_smoke.sh BIN_DIR
set -euo pipefail

bin=${1:?usage: plug_smoke.sh BIN_DIR}
# shellcheck source=SCRIPTDIR/../../scripts/lib/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"
private_session
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$tmp"
export DOVRANE_SIM="$tmp/pxsim.sock"
"$bin/pxsim" serve --socket "$DOVRANE_SIM" --state "$tmp/pxsim.state" >/dev/null 2>&1 &
pids+=("$!")
retry 100 "$bin/pxsim" list
"$bin/plug_to_labels" "$bin/pxsim" 2

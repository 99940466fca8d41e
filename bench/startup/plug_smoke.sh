#!/usr/bin/env bash
# A quick run of plug_to_labels against a private pxsim, so that ctest sees the
# measurement still works; the figures come from measure.sh.
# Usage: plug_smoke.sh BIN_DIR
set -euo pipefail

bin=${1:?usage: plug_smoke.sh BIN_DIR}
# shellcheck source=SCRIPTDIR/../../scripts/lib/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/session.sh"
private_session
export QT_QPA_PLATFORM=offscreen
start_pxsim "$bin" /dev/null
"$bin/plug_to_labels" "$bin/pxsim" 2

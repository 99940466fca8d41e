#!/usr/bin/env bash
# The Qt program at 200 % as a person sees it: Velorin on a private X server
# with a simulated PX-10, shot at 100 % and under QT_SCALE_FACTOR=2 (ImageMagick's
# import), and the two compared by sharpness.py: the 2x one sharper at the remote's
# edges and in the texts than the 1x one scaled up, its layout the same.
# Usage: qt_sharpness.sh BIN_DIR [SCREENSHOT_DIR]
#        (BIN_DIR holds Velorin, Dovrane.dll and pxsim; with SCREENSHOT_DIR the
#        200 % screenshot is kept there as main_window_px10_200.png)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bin=${1:?usage: qt_sharpness.sh BIN_DIR [SCREENSHOT_DIR]}
keep=${2:-}
# shellcheck source=SCRIPTDIR/../../scripts/lib/session.sh
source "$here/../../scripts/lib/session.sh"
private_session

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# 1200 x 800 at 200 % and room around it.
start_xvfb 1600x1000x24 "$tmp/xvfb.log" || fail "Xvfb did not start"
start_pxsim "$bin" "$tmp/pxsim.log" || fail "pxsim did not answer"
"$bin/pxsim" plug px10 >/dev/null || fail "pxsim did not plug a PX-10"

# Shoots the main window at scale factor $1 into $2 once it shows the remote.
shoot() {
  QT_SCALE_FACTOR=$1 QT_QPA_PLATFORM=xcb "$bin/Velorin" >"$tmp/velorin_$1.log" 2>&1 &
  local velorin=$! wid
  pids+=("$velorin")
  # The title is set once the first device check has run.
  wid=$(find_window 30 --name '^Velorin v1\.0 Beta$') ||
    fail "the main window did not appear at scale $1"
  local size=$((600 * $1))x$((400 * $1)) i
  for ((i = 0; i < 120; ++i)); do
    import -window "$wid" "$2"
    [[ $(identify -format '%wx%h' "$2") == "$size" ]] &&
      # The remote's dark body is painted in the middle.
      awk -v v="$(convert "$2" -gravity center -crop 10%x10%+0+0 -colorspace Gray -format '%[fx:mean]' info:)" \
        'BEGIN { exit !(v < 0.4) }' && break
    sleep 0.25
  done
  [[ $(identify -format '%wx%h' "$2") == "$size" ]] || fail "the window at scale $1 is not $size"
  kill "$velorin"
  wait "$velorin" 2>/dev/null || true
}

shoot 1 "$tmp/shot_1x.png"
shoot 2 "$tmp/shot_2x.png"
python3 "$here/sharpness.py" "$tmp/shot_1x.png" "$tmp/shot_2x.png" || fail "the 200 % window is not sharper, or moved"
if [[ -n $keep ]]; then
  cp "$tmp/shot_2x.png" "$keep/main_window_px10_200.png"
fi
echo "PASS"

#!/usr/bin/env bash
# The Windows program at 200 % as a person sees it: the Win32 window under wine
# shot with the screen at 96 and at 192 DPI (LogPixels in each run's private
# prefix), and the two compared by sharpness.py: the 192-DPI one sharper at the
# remote's edges and in the texts than the 96-DPI one scaled up, its layout the same.
# Usage: wine_sharpness.sh WINDOWS_BIN [SCREENSHOT_DIR]
#        (with SCREENSHOT_DIR the 200 % screenshot is kept there as
#        windows_main_window_px10_200.png)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bin=${1:?usage: wine_sharpness.sh WINDOWS_BIN [SCREENSHOT_DIR]}
keep=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for dpi in 96 192; do
  "$here/../../scripts/lib/wine-run" --script "$here/wine_shot.sh" "$bin" "$dpi" "$work/shot_$dpi.png" ||
    { echo "FAIL: no screenshot at $dpi DPI" >&2; exit 1; }
done
python3 "$here/sharpness.py" "$work/shot_96.png" "$work/shot_192.png" ||
  { echo "FAIL: the window at 192 DPI is not sharper, or moved" >&2; exit 1; }
[[ -z $keep ]] || cp "$work/shot_192.png" "$keep/windows_main_window_px10_200.png"
echo "PASS"

# Shoots the Win32 window over a fake PX-10 with the screen at $2 DPI (the
# LogPixels value of this private prefix) into $3 once it shows the remote.
# Run under scripts/lib/wine-run --script; $1 is the folder of the programs.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../win32_app/x_session.sh"
export VELORIN_SCREEN=1600x1000x24  # 1200 x 800 at 200 % and room around it
begin_session "$1"
dpi=$2 out=$3
"$VELORIN_WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 ||
  fail "cannot set LogPixels"
start_program /dev/null "$VELORIN_BIN/wnd_with_fake_remote.exe" px10
main=$(wait_for_window "Velorin v1.0 Beta" 90) || fail "the main window did not appear at $dpi DPI"
size=$((600 * dpi / 96))x$((400 * dpi / 96))
painted() {
  capture_window "$main" "$out"
  [[ $(identify -format '%wx%h' "$out") == "$size" ]] &&
    below "$(convert "$out" -gravity center -crop 10%x10%+0+0 -colorspace Gray -format '%[fx:mean]' info:)" 0.4
}
wait_until 20 painted || fail "the window at $dpi DPI is not $size with the remote painted"
close_main_window

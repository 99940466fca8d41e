# The Win32 window follows its screen's density: started with the screen at
# 192 DPI (LogPixels of the private prefix) its client area is 1200 x 800 and
# shows the 2x picture pixel for pixel; on WM_DPICHANGED for 96 DPI it becomes
# 600 x 400 with the 1x picture, and back at 192 the 2x picture again; a click
# on the first label box at 192 DPI selects that box.
# Run under scripts/lib/wine-run --script; $1 is the folder of the programs,
# $2 the folder of the artwork.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
export VELORIN_SCREEN=1600x1000x24
begin_session "$1"
images=$2
"$VELORIN_WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1 ||
  fail "cannot set LogPixels"

start_program /dev/null "$VELORIN_BIN/wnd_with_fake_remote.exe" px10
main=$(wait_for_window "Velorin v1.0 Beta" 90) || fail "the main window did not appear"

# The bare stretch of the picture (W H X Y in the design's pixels) at a scale.
bare_at() {
  local s=$1
  echo $((bare_picture[0] * s)) $((bare_picture[1] * s)) $((bare_picture[2] * s)) $((bare_picture[3] * s))
}
client_is() {
  capture_window "$main" "$WORK/size.png"
  [[ $(identify -format '%wx%h' "$WORK/size.png") == "$1" ]]
}
shows_set() {
  local scale=$1 picture=$2
  # shellcheck disable=SC2046
  client_is "$((600 * scale))x$((400 * scale))" && area_shows "$main" $(bare_at "$scale") "$picture"
}

wait_until 20 shows_set 2 "$images/background_px10@2x.png" || fail "at 192 DPI the window does not show the 2x picture"
window_tool dpi 96 || fail "cannot post WM_DPICHANGED"
wait_until 20 shows_set 1 "$images/background_px10.png" || fail "after WM_DPICHANGED for 96 DPI no 1x picture at 600 x 400"
window_tool dpi 192 || fail "cannot post WM_DPICHANGED"
wait_until 20 shows_set 2 "$images/background_px10@2x.png" || fail "after WM_DPICHANGED for 192 DPI no 2x picture at 1200 x 800"

# A click lands in the box drawn under it: the first label box, at twice its place.
box=($((first_label_box[0] * 2)) $((first_label_box[1] * 2)) $((first_label_box[2] * 2)) $((first_label_box[3] * 2)))
capture_area "$main" "${box[@]}" "$WORK/box_before.png"
click_area "$main" "${box[@]}"
wait_until 10 area_changed_from "$main" "${box[@]}" "$WORK/box_before.png" || fail "a click on the first box at 192 DPI did not select it"

close_main_window
echo "PASS"

# Trying the remote in Velorin.exe against pxsim: with a PX-10 plugged in and
# no key box selected, Ctrl+Q on the keyboard (no box holds it) makes no box
# flash; Page Down (what the PX-10's lower key sends from the factory) makes
# the Page Down box, and only it, look selected for a moment and then as
# before, and the remote keeps its keys. The flash is the box's selected
# look: a click on the box shows the same pixels.
# Run under tests/windows_sim/run_against_pxsim.sh and scripts/lib/wine-run
# --script; $1 is the folder of Velorin.exe, $2 the artwork's, $3 the native pxsim.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
begin_pxsim_session "$@"
tmp=$WORK
# shellcheck source=SCRIPTDIR/../scenarios/window_pictures.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scenarios/window_pictures.sh"

id=$("$PXSIM" plug px10)
start_velorin
wait_until 10 shows_picture "$MAIN_WINDOW" "$IMAGES/background_px10.png" || fail "the window does not show the PX-10's picture"
xdotool windowfocus --sync "$MAIN_WINDOW" 2>/dev/null || true
capture_window "$MAIN_WINDOW" "$WORK/normal.png"

# Every box in every picture of $@ looks as in normal.png.
no_box_flashes() {
  local frame changed
  for frame in "$@"; do
    changed=$(boxes_differing "$frame" "$WORK/normal.png")
    [[ -z $changed ]] || { echo "boxes $changed look different in $frame" >&2; return 1; }
  done
}

xdotool key --clearmodifiers ctrl+q
mapfile -t frames < <(take_frames "$MAIN_WINDOW" 15)
((${#frames[@]} > 0)) || fail "no picture taken after Ctrl+Q"
no_box_flashes "${frames[@]}" || fail "Ctrl+Q, which no box holds, made a box flash"

xdotool key --clearmodifiers Next
mapfile -t frames < <(take_frames "$MAIN_WINDOW" 20)
flash=
for frame in "${frames[@]}"; do
  changed=$(boxes_differing "$frame" "$WORK/normal.png")
  case $changed in
  "") ;;
  0) [[ -n $flash ]] || flash=$frame ;;
  *) fail "Page Down made boxes '$changed' flash, not the Page Down box (0) alone" ;;
  esac
done
[[ -n $flash ]] || fail "Page Down did not make the Page Down box flash (${#frames[@]} pictures taken)"
back_to_normal() {
  capture_window "$MAIN_WINDOW" "$WORK/after.png" && no_box_flashes "$WORK/after.png"
}
wait_until 10 back_to_normal || fail "the Page Down box still flashes seconds later"
expect_remote_holds "$id" "$px10_factory_block" "after the keys were tried"

# The flash is the box's selected look.
# shellcheck disable=SC2086  # the area is four numbers
crop_area "$flash" ${key_boxes[0]} "$WORK/flash_box.png"
click_area "$MAIN_WINDOW" "${first_label_box[@]}"
selected_looks_as_flash() {
  capture_area "$MAIN_WINDOW" "${first_label_box[@]}" "$WORK/selected_box.png" &&
    same_pictures "$WORK/selected_box.png" "$WORK/flash_box.png"
}
wait_until 10 selected_looks_as_flash || fail "the flash does not look like the selected box"

close_main_window
echo "PASS: Page Down flashed its box within ${#frames[@]} pictures; Ctrl+Q flashed none"

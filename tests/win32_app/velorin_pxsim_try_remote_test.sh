# Trying the remote in Velorin.exe against pxsim: with a PX-10 plugged in and
# no key box selected, Ctrl+Q on the keyboard (no box holds it) makes no box
# flash; Page Down (what the PX-10's lower key sends from the factory) makes
# the Page Down box, and only it, look selected while it is held and a moment
# after, then as before, and the remote keeps its keys. Keys are held while
# the pictures are taken, so that a slow machine sees what a person sees.
# The flash is the box's selected look: a click on the box shows the same
# pixels.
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

# Held down, as long as the pictures take: a box that answered would stay lit.
xdotool keydown ctrl keydown q
mapfile -t frames < <(take_frames "$MAIN_WINDOW" 10)
xdotool keyup q keyup ctrl
((${#frames[@]} > 0)) || fail "no picture taken while Ctrl+Q was held"
no_box_flashes "${frames[@]}" || fail "Ctrl+Q, which no box holds, made a box flash"

# The Page Down box answers while Page Down is held, and only it.
xdotool keydown Next
flash=
for ((n = 0; n < 40; ++n)); do
  window_picture "$MAIN_WINDOW" "$tmp/held_$n.png" || continue
  changed=$(boxes_differing "$tmp/held_$n.png" "$WORK/normal.png")
  case $changed in
  "") ;;
  0)
    flash=$tmp/held_$n.png
    break
    ;;
  *)
    xdotool keyup Next
    fail "Page Down made boxes '$changed' flash, not the Page Down box (0) alone"
    ;;
  esac
done
if [[ -z $flash ]]; then
  xdotool keyup Next
  fail "Page Down did not make the Page Down box flash"
fi
# Longer than the moment a flash lasts: held, the box still answers.
sleep 2
window_picture "$MAIN_WINDOW" "$tmp/still_held.png"
xdotool keyup Next
[[ $(boxes_differing "$tmp/still_held.png" "$tmp/normal.png") == 0 ]] || fail "the Page Down box stopped answering while its key was held"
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
echo "PASS: Page Down flashed its box and no other; Ctrl+Q flashed none"

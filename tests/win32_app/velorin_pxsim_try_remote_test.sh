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
# shellcheck source=SCRIPTDIR/../support/key_flash_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/key_flash_checks.sh"

id=$("$PXSIM" plug px10)
start_velorin
wait_until 10 shows_picture "$MAIN_WINDOW" "$IMAGES/background_px10.png" || fail "the window does not show the PX-10's picture"
xdotool windowfocus --sync "$MAIN_WINDOW" 2>/dev/null || true
capture_window "$MAIN_WINDOW" "$WORK/normal.png"

check_keys_flash "$MAIN_WINDOW" "$WORK"
back_to_normal() {
  capture_window "$MAIN_WINDOW" "$WORK/after.png" && no_box_flashes "$WORK/normal.png" "$WORK/after.png"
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

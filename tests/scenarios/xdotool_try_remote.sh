#!/usr/bin/env bash
# Trying the remote in a person's session, with real X key events: with no
# key box selected, Ctrl+Q (which no box holds) makes no box flash; Page Down
# (what a PX-10's lower key sends from the factory) makes the Page Down box,
# and only it, look selected while it is held and a moment after, then as
# before. Keys are held while the pictures are taken, so that a slow machine
# sees what a person sees. The flash is the box's selected look: a click on
# the box shows the same pixels. Esc still closes the window.
# Usage: xdotool_try_remote.sh BIN_DIR   (BIN_DIR holds Velorin, Dovrane.dll and pxsim)
# Exit 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -euo pipefail

bin=${1:?usage: xdotool_try_remote.sh BIN_DIR}
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=SCRIPTDIR/../../scripts/lib/session.sh
source "$here/../../scripts/lib/session.sh"
require_tools Xvfb xdotool import convert compare
private_session
# shellcheck source=SCRIPTDIR/window_pictures.sh
source "$here/window_pictures.sh"

fail() {
    echo "FAIL: $*" >&2
    [[ -s $tmp/velorin.log ]] && { echo "velorin log:" >&2; cat "$tmp/velorin.log" >&2; }
    exit 1
}

start_xvfb 1024x768x24 "$tmp/xvfb.log" || fail "Xvfb did not start"
start_pxsim "$bin" "$tmp/pxsim.log" || fail "pxsim did not answer"
id=$("$bin/pxsim" plug px10 | tr -d '[:space:]')
[[ -n $id ]] || fail "pxsim plug printed no id"

QT_QPA_PLATFORM=xcb "$bin/Velorin" >"$tmp/velorin.log" 2>&1 &
velorin=$!
pids+=("$velorin")
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Velorin v1\.0 Beta$' | head -n1) ||
    fail "the main window did not appear"
xdotool windowfocus --sync "$wid"
retry 50 window_picture "$wid" "$tmp/normal.png" || fail "no picture of the window"

# Every box in every picture of $@ looks as in normal.png.
no_box_flashes() {
    local frame changed
    for frame in "$@"; do
        changed=$(boxes_differing "$frame" "$tmp/normal.png")
        [[ -z $changed ]] || { echo "boxes $changed look different in $frame" >&2; return 1; }
    done
}

# Held down, as long as the pictures take: a box that answered would stay lit.
xdotool keydown ctrl keydown q
mapfile -t frames < <(take_frames "$wid" 10)
xdotool keyup q keyup ctrl
((${#frames[@]} > 0)) || fail "no picture taken while Ctrl+Q was held"
no_box_flashes "${frames[@]}" || fail "Ctrl+Q, which no box holds, made a box flash"

# The Page Down box answers while Page Down is held, and only it.
xdotool keydown Next
flash=
for ((n = 0; n < 40; ++n)); do
    window_picture "$wid" "$tmp/held_$n.png" || continue
    changed=$(boxes_differing "$tmp/held_$n.png" "$tmp/normal.png")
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
window_picture "$wid" "$tmp/still_held.png"
xdotool keyup Next
[[ $(boxes_differing "$tmp/still_held.png" "$tmp/normal.png") == 0 ]] || fail "the Page Down box stopped answering while its key was held"
# Released, for a moment only.
check_back() {
    window_picture "$wid" "$tmp/after.png" && no_box_flashes "$tmp/after.png"
}
retry 50 check_back || fail "the Page Down box still flashes seconds later"
# The key reached no box: the remote's keys are as they were.
[[ $("$bin/pxsim" keys "$id" | tr -d '[:space:]' | tr '[:upper:]' '[:lower:]') == 00004e003e0005004b00510052000000 ]] ||
    fail "the remote's keys changed"

# The flash is the box's selected look.
# shellcheck disable=SC2086
crop_area "$flash" ${key_boxes[0]} "$tmp/flash_box.png"
read -r w h x y <<<"${key_boxes[0]}"
xdotool mousemove --sync --window "$wid" $((x + w / 2)) $((y + h / 2)) click 1
selected_looks_as_flash() {
    window_picture "$wid" "$tmp/selected.png" || return 1
    # shellcheck disable=SC2086  # the area is four numbers
    crop_area "$tmp/selected.png" ${key_boxes[0]} "$tmp/selected_box.png" || return 1
    same_pixels "$tmp/selected_box.png" "$tmp/flash_box.png"
}
retry 50 selected_looks_as_flash || fail "the flash does not look like the selected box"

# A click on Load to Remote ends recording; Esc then closes the window.
xdotool mousemove --sync --window "$wid" 297 382 click 1
sleep 0.3
xdotool key Escape
retry 50 bash -c "! kill -0 $velorin 2>/dev/null" || fail "Esc did not close the window"
echo "PASS: Page Down flashed its box and no other; Ctrl+Q flashed none"

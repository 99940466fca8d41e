# shellcheck shell=bash
# Sourced, after tests/scenarios/window_pictures.sh, by the scenarios that try
# the remote's keys in the window (Qt on X and Win32 under wine). Keys are held
# while the pictures are taken, so that a slow machine sees what a person sees.
# Provides:
#   no_box_flashes NORMAL FRAME...
#                        true when every box in every FRAME looks as in NORMAL.
#   check_keys_flash WID DIR
#                        in window WID, whose picture with no box lit is
#                        DIR/normal.png: Ctrl+Q (no box holds it) lights no box;
#                        Page Down lights the Page Down box, and only it, and
#                        still does after longer than a flash lasts. Sets flash
#                        to a picture of the lit box; the pictures stay in DIR.
#                        Calls the script's own fail MESSAGE when a check fails.

no_box_flashes() {
    local normal=$1 frame changed
    shift
    for frame in "$@"; do
        changed=$(boxes_differing "$frame" "$normal")
        [[ -z $changed ]] || { echo "boxes $changed look different in $frame" >&2; return 1; }
    done
}

check_keys_flash() {
    local wid=$1 dir=$2 frames changed n
    # Held down, as long as the pictures take: a box that answered would stay lit.
    xdotool keydown ctrl keydown q
    mapfile -t frames < <(take_frames "$wid" 10)
    xdotool keyup q keyup ctrl
    ((${#frames[@]} > 0)) || fail "no picture taken while Ctrl+Q was held"
    no_box_flashes "$dir/normal.png" "${frames[@]}" || fail "Ctrl+Q, which no box holds, made a box flash"

    # The Page Down box answers while Page Down is held, and only it.
    xdotool keydown Next
    flash=
    for ((n = 0; n < 40; ++n)); do
        window_picture "$wid" "$dir/held_$n.png" || continue
        changed=$(boxes_differing "$dir/held_$n.png" "$dir/normal.png")
        case $changed in
        "") ;;
        0)
            flash=$dir/held_$n.png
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
    window_picture "$wid" "$dir/still_held.png"
    xdotool keyup Next
    [[ $(boxes_differing "$dir/still_held.png" "$dir/normal.png") == 0 ]] || fail "the Page Down box stopped answering while its key was held"
}

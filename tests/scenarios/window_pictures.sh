# shellcheck shell=bash
# Sourced by the scenarios that read the main window's pixels under Xvfb:
# the six key boxes' areas, pictures of a window and of parts of it, and
# which boxes look different from an earlier picture. Needs ImageMagick
# (import, convert, compare) and xdotool, and $tmp from session.sh.

# The six key boxes in slot order, as W H X Y of the 600 x 400 client area
# (the window's slot layout).
readonly key_boxes=("182 31 375 160" "182 31 375 92" "182 31 25 160" "182 31 25 92" "182 31 375 228" "182 31 25 228")

# Saves window $1 as picture $2.
window_picture() {
    import -window "$1" "$2"
}

# Saves the W H X Y area ($2..$5) of picture $1 as picture $6.
crop_area() {
    convert "$1" -crop "${2}x${3}+${4}+${5}" +repage "$6"
}

# True when pictures $1 and $2 hold the same pixels (compare answers 2 when
# it cannot read one: that counts as neither).
same_pixels() {
    compare -metric AE "$1" "$2" null: 2>/dev/null
}

# Prints the slots (0..5, space separated) whose box in picture $1 differs
# from the same box in picture $2.
boxes_differing() {
    local frame=$1 reference=$2 slot changed=()
    for slot in 0 1 2 3 4 5; do
        # shellcheck disable=SC2086  # the area is four numbers
        crop_area "$frame" ${key_boxes[$slot]} "$tmp/box_now.png"
        # shellcheck disable=SC2086
        crop_area "$reference" ${key_boxes[$slot]} "$tmp/box_then.png"
        same_pixels "$tmp/box_now.png" "$tmp/box_then.png" || changed+=("$slot")
    done
    echo "${changed[*]}"
}

# Takes pictures of window $1 for about $2 tenths of a second, as fast as the
# machine allows, into $tmp/frame_N.png; prints their file names in order.
take_frames() {
    local window=$1 until n=0
    until=$(($(date +%s%N) + $2 * 100000000))
    while (($(date +%s%N) < until)); do
        window_picture "$window" "$tmp/frame_$n.png" && echo "$tmp/frame_$n.png"
        n=$((n + 1))
    done
}

#!/usr/bin/env bash
# The window's context menu in a person's session, with real X events and
# Qt's own file dialog: a right click on the picture, Presets, the preset
# "Scenario keys" fills the boxes (the remote keeps its keys), Save to Remote
# stores them; then the Menu key and Import profile... with a PX-20's
# profile: refused with a message, and neither the boxes nor the remote
# change. Last, Export profile... writes what the boxes show.
# Usage: xdotool_window_menu.sh BIN_DIR   (BIN_DIR holds Velorin, Dovrane.dll and pxsim)
# Exit 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -euo pipefail

bin=${1:?usage: xdotool_window_menu.sh BIN_DIR}
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=SCRIPTDIR/../../scripts/lib/session.sh
source "$here/../../scripts/lib/session.sh"
require_tools Xvfb xdotool import convert compare
private_session
# shellcheck source=SCRIPTDIR/window_pictures.sh
source "$here/window_pictures.sh"
# shellcheck source=SCRIPTDIR/profile_files.sh
source "$here/profile_files.sh"

fail() {
    echo "FAIL: $*" >&2
    [[ -s $tmp/velorin.log ]] && { echo "velorin log:" >&2; cat "$tmp/velorin.log" >&2; }
    exit 1
}

# The program and its library in a folder of their own, so the presets it
# offers are the user's folder's alone (none are installed beside it).
mkdir -p "$tmp/bin" "$tmp/data/velorin/presets"
cp "$bin/Velorin" "$bin/Dovrane.dll" "$tmp/bin/"
write_scenario_preset "$tmp/data/velorin/presets/scenario.json"
write_px20_profile "$tmp/px20.json"
export XDG_DATA_HOME=$tmp/data

start_px10_session "$bin"
factory=00004e003e0005004b00510052000000

remote_holds() {
    [[ $("$bin/pxsim" keys "$id" | tr -d '[:space:]' | tr '[:upper:]' '[:lower:]') == "$1" ]]
}

# The file dialogs open in the home folder: the test's own, so that a file
# name alone is typed.
HOME=$tmp start_velorin_window "$tmp/bin/Velorin"
retry 50 window_picture "$wid" "$tmp/factory.png" || fail "no picture of the window"

# Opens the window's menu with a right click on the remote's picture, away
# from every box and button, and waits for it to show.
open_window_menu() {
    xdotool mousemove --sync --window "$wid" 300 80 click 3
    sleep 0.5
}

all_boxes_changed_from() {
    window_picture "$wid" "$tmp/now.png" && [[ $(boxes_differing "$tmp/now.png" "$1") == "0 1 2 3 4 5" ]]
}
no_box_changed_from() {
    window_picture "$wid" "$tmp/now.png" && [[ -z $(boxes_differing "$tmp/now.png" "$1") ]]
}

# Presets (its mnemonic P opens the submenu at its first entry, the one
# preset), then Enter.
open_window_menu
xdotool key p
sleep 0.3
xdotool key Return
retry 50 all_boxes_changed_from "$tmp/factory.png" || fail "the preset did not fill the six boxes"
remote_holds "$factory" || fail "the preset reached the remote before Save to Remote"
window_picture "$wid" "$tmp/preset.png"

# Save to Remote, and the message box's OK.
xdotool mousemove --sync --window "$wid" 482 382 click 1
box=$(find_window 10 --name '^Velorin$') ||
    fail "no message box after Save"
xdotool windowfocus --sync "$box"
xdotool key Return
retry 50 bash -c "! xdotool search --onlyvisible --name '^Velorin\$' >/dev/null" || fail "the message box did not close"
remote_holds "$scenario_preset_block" ||
    fail "after Save the remote holds $("$bin/pxsim" keys "$id"), not the preset $scenario_preset_block"

# Import profile... (mnemonic I), the menu opened from the keyboard this time
# (the Menu key, no box selected): Qt's file dialog, the PX-20's file named.
xdotool windowfocus --sync "$wid"
xdotool key Menu
sleep 0.5
xdotool key i
dialog=$(find_window 10 --name '^Import profile$') ||
    fail "no file dialog after Import profile"
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool type --delay 20 px20.json
# The first Enter may only close the file name completion's list: Enter
# until the dialog goes.
dialog_gone() {
    ! xdotool search --onlyvisible --name '^Import profile$' >/dev/null 2>&1
}
for _ in 1 2 3; do
    xdotool key Return
    retry 30 dialog_gone && break
done
box=$(find_window 10 --name '^Velorin$') ||
    fail "no message refused the PX-20's profile"
xdotool windowfocus --sync "$box"
xdotool key Return
retry 50 bash -c "! xdotool search --onlyvisible --name '^Velorin\$' >/dev/null" || fail "the message box did not close"
retry 20 no_box_changed_from "$tmp/preset.png" || fail "the refused profile changed the boxes"
remote_holds "$scenario_preset_block" || fail "the refused profile changed the remote"

# Export profile... (mnemonic E): the file holds what the boxes show, the
# preset's keys, as a profile without the preset's name and description.
xdotool windowfocus --sync "$wid"
open_window_menu
xdotool key e
dialog=$(find_window 10 --name '^Export profile$') ||
    fail "no file dialog after Export profile"
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 exported.json
export_dialog_gone() {
    ! xdotool search --onlyvisible --name '^Export profile$' >/dev/null 2>&1
}
for _ in 1 2 3; do
    xdotool key Return
    retry 30 export_dialog_gone && break
done
retry 50 test -s "$tmp/exported.json" || fail "Export profile wrote no file"
grep -v -e '"name"' -e '"description"' "$tmp/data/velorin/presets/scenario.json" >"$tmp/expected.json"
cmp -s "$tmp/expected.json" "$tmp/exported.json" ||
    fail "the exported profile differs from what the boxes show: $(diff "$tmp/expected.json" "$tmp/exported.json")"

xdotool windowfocus --sync "$wid"
xdotool key Escape
retry 50 bash -c "! kill -0 $velorin 2>/dev/null" || fail "Esc did not close the window"
echo "PASS: the preset reached the remote with Save; the PX-20's profile was refused; the export holds the boxes"

# The window's context menu in Velorin.exe against pxsim, as a person uses
# it: a right click on the remote's picture, Presets, the preset "Scenario
# keys" (from the user's preset folder) fills the boxes while the remote
# keeps its keys; Save to Remote stores them. Then Shift+F10 and Import
# profile... in the common Open dialog, with a PX-20's profile: refused with a message that
# names the file and both models, and neither the boxes nor the remote
# change. Last, Export profile... in the Save As dialog writes what the boxes
# show.
# Run under tests/windows_sim/run_against_pxsim.sh and scripts/lib/wine-run
# --script; $1 is the folder of Velorin.exe, $2 the artwork's, $3 the native pxsim.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/x_session.sh"
begin_pxsim_session "$@"
tmp=$WORK
# shellcheck source=SCRIPTDIR/../scenarios/window_pictures.sh
source "$here/../scenarios/window_pictures.sh"
# shellcheck source=SCRIPTDIR/../scenarios/profile_files.sh
source "$here/../scenarios/profile_files.sh"

# The program in a folder of its own, so that the presets it offers are the
# user's alone (none are installed beside it), and the window tool with it.
mkdir -p "$WORK/bin"
cp "$VELORIN_BIN/Velorin.exe" "$VELORIN_BIN/Dovrane.dll" "$VELORIN_BIN/velorin_window_tool.exe" "$WORK/bin/"
VELORIN_BIN=$WORK/bin
# The prefix's own folders exist once wine has run in it; then the preset
# goes into the user's application data.
window_tool state >/dev/null 2>&1 || true
appdata=$(find "$WINEPREFIX/drive_c/users" -mindepth 3 -maxdepth 3 -path '*/AppData/Roaming' ! -path '*/Public/*' | head -n1)
[[ -n $appdata ]] || fail "the wine prefix has no AppData folder"
mkdir -p "$appdata/Velorin/presets"
write_scenario_preset "$appdata/Velorin/presets/scenario.json"
write_px20_profile "$WORK/px20.json"

id=$("$PXSIM" plug px10)
start_velorin
wait_until 10 shows_picture "$MAIN_WINDOW" "$IMAGES/background_px10.png" || fail "the window does not show the PX-10's picture"
capture_window "$MAIN_WINDOW" "$WORK/factory.png"

all_boxes_changed_from() {
  capture_window "$MAIN_WINDOW" "$WORK/now.png" && [[ $(boxes_differing "$WORK/now.png" "$1") == "0 1 2 3 4 5" ]]
}
no_box_changed_from() {
  capture_window "$MAIN_WINDOW" "$WORK/now.png" && [[ -z $(boxes_differing "$WORK/now.png" "$1") ]]
}
# A right click on the remote's picture, away from every box and button.
open_window_menu() {
  xdotool mousemove --window "$MAIN_WINDOW" 300 80 click 3
  sleep 1
}

# Presets (its mnemonic P opens the submenu at its one entry), then Enter.
open_window_menu
xdotool key p
sleep 0.5
xdotool key Return
wait_until 10 all_boxes_changed_from "$WORK/factory.png" || fail "the preset did not fill the six boxes"
expect_remote_holds "$id" "$px10_factory_block" "before Save to Remote"
capture_window "$MAIN_WINDOW" "$WORK/preset.png"
expect_save_says "$MAIN_WINDOW" "Key Value Save Success" "after the preset"
expect_remote_holds "$id" "${scenario_preset_block^^}" "after the save"

# Import profile... (mnemonic I), the menu opened from the keyboard this time
# (Shift+F10, no box selected), the PX-20's file typed into the Open dialog.
xdotool key --clearmodifiers shift+F10
sleep 1
xdotool key i
dialog=$(wait_for_window "Import profile" 30) || fail "no Open dialog after Import profile"
xdotool windowfocus "$dialog" 2>/dev/null || true
sleep 0.5
windows_path="Z:${WORK//\//\\}\\px20.json"
xdotool type --delay 20 "$windows_path"
xdotool key Return
wait_until 30 no_window "Import profile" || fail "the Open dialog is still open"
text=$(confirm_box) || fail "no message refused the PX-20's profile"
for part in px20.json PX-20 PX-10 "Nothing was changed"; do
  [[ $text == *"$part"* ]] || fail "the refusal '$text' does not say $part"
done
wait_until 10 no_box_changed_from "$WORK/preset.png" || fail "the refused profile changed the boxes"
expect_remote_holds "$id" "${scenario_preset_block^^}" "after the refused import"

# Export profile... (mnemonic E) into the common Save As dialog: the file
# holds what the boxes show, the preset's keys, as a profile without the
# preset's name and description.
open_window_menu
xdotool key e
dialog=$(wait_for_window "Export profile" 30) || fail "no Save As dialog after Export profile"
xdotool windowfocus "$dialog" 2>/dev/null || true
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 20 "Z:${WORK//\//\\}\\exported.json"
xdotool key Return
wait_until 30 no_window "Export profile" || fail "the Save As dialog is still open"
wait_until 10 test -s "$WORK/exported.json" || fail "Export profile wrote no file"
grep -v -e '"name"' -e '"description"' "$appdata/Velorin/presets/scenario.json" >"$WORK/expected.json"
cmp -s "$WORK/expected.json" "$WORK/exported.json" ||
  fail "the exported profile differs from what the boxes show: $(diff "$WORK/expected.json" "$WORK/exported.json")"

close_main_window
echo "PASS: $text; the export holds the boxes"

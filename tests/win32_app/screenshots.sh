#!/usr/bin/env bash
# Remakes the Windows program's screenshots, docs/screenshots/windows_*.png:
# Velorin.exe under wine on a private X server against a native pxsim, with
# no remote, a PX-10, a PX-20 (then its focus mark, and the key picker), and
# the model dialog with both plugged in.
# Without a window manager wine draws no frame, so each picture is a client
# area alone, as the Linux ones beside them are. Run by hand, not by the tests.
# Usage: tests/win32_app/screenshots.sh [WINDOWS_BIN [NATIVE_PXSIM]]
#        (default: build-win/bin and build/bin/pxsim of this checkout)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)

if [[ ${1:-} != --in-session ]]; then
  bin=$(cd "${1:-$root/build-win/bin}" && pwd)
  pxsim=$(realpath "${2:-$root/build/bin/pxsim}")
  exec "$root/tests/windows_sim/run_against_pxsim.sh" "$pxsim" "$root/scripts/lib/wine-run" \
    --script "$here/screenshots.sh" --in-session "$bin" "$root/res/images" "$pxsim" "$root/docs/screenshots"
fi

# In the wine prefix, with DOVRANE_SIM naming pxsim's port.
source "$here/x_session.sh"
begin_pxsim_session "$2" "$3" "$4"
out=$5

start_velorin
wait_until 10 shows_no_device_view "$MAIN_WINDOW" || fail "no no-device view"
capture_window "$MAIN_WINDOW" "$out/windows_main_window_none.png"

px10=$("$PXSIM" plug px10)
wait_until 10 shows_picture "$MAIN_WINDOW" "$IMAGES/background_px10.png" || fail "no PX-10 picture"
capture_window "$MAIN_WINDOW" "$out/windows_main_window_px10.png"
"$PXSIM" unplug "$px10" >/dev/null
wait_until 10 shows_no_device_view "$MAIN_WINDOW" || fail "no no-device view after the unplug"

"$PXSIM" plug px20 >/dev/null
wait_until 10 shows_picture "$MAIN_WINDOW" "$IMAGES/background_px20.png" || fail "no PX-20 picture"
capture_window "$MAIN_WINDOW" "$out/windows_main_window_px20.png"
# Tab to the first box in reading order: it records, and the mark shows.
capture_window "$MAIN_WINDOW" "$WORK/before_tab.png"
xdotool key Tab
wait_until 10 window_changed_from "$MAIN_WINDOW" "$WORK/before_tab.png" || fail "no focus mark after Tab"
capture_window "$MAIN_WINDOW" "$out/windows_keyboard_focus.png"
point_at_area "$MAIN_WINDOW" "${first_label_box[@]}"
xdotool click 3
window_tool menu >/dev/null || fail "no box menu"
xdotool key c
picker=$(wait_for_window "Choose Key" 10) || fail "no key picker"
xdotool type --delay 50 f1
rows_are_f_keys() { [[ $(window_tool rows "Choose Key" | tr '\n' ' ') == "F1 F10 F11 F12 " ]]; }
wait_until 10 rows_are_f_keys || fail "the picker's search did not narrow the list"
capture_window "$picker" "$out/windows_key_picker.png"
xdotool key Escape
wait_until 10 no_window "Choose Key" || fail "the picker stayed open after Esc"
close_main_window

# The dialog shows at a start that finds both models.
"$PXSIM" plug px10 >/dev/null
start_program /dev/null "$VELORIN_BIN/Velorin.exe"
dialog=$(wait_for_window "Model Selection" 90) || fail "no model dialog"
# Painted once the remote's dark preview is on the linen.
preview_drawn() {
  capture_window "$dialog" "$WORK/dialog.png"
  below "$(convert "$WORK/dialog.png" -colorspace Gray -format '%[fx:minima]' info:)" 0.2
}
wait_until 10 preview_drawn || fail "the model dialog shows no preview"
cp "$WORK/dialog.png" "$out/windows_model_selection.png"
choose_model 0
MAIN_WINDOW=$(wait_for_window "Velorin v1.0 Beta" 30) || fail "no main window after the dialog"
close_main_window
ls -l "$out"/windows_*.png

# Velorin.exe in the user's language, as a person reads it: with no remote the
# window says the no-device text and the three buttons' captions in the
# locale's language (read off a screenshot by OCR with that language's data),
# and with a PX-10 plugged in a save's message box says its success in it.
# A locale without a translation reads English.
# Run under tests/support/with_locale.sh LOCALE, tests/windows_sim/run_against_pxsim.sh
# and scripts/lib/wine-run --script; $1 is the folder of Velorin.exe, $2 the
# artwork's, $3 the native pxsim, $4 the language the texts must be in (de or en).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/read_text.sh"
begin_pxsim_session "$1" "$2" "$3"
language=$4

case $language in
de)
  no_device="Gerät nicht gefunden!" buttons=("Werkseinstellung" "Vom Gerät laden" "Im Gerät speichern")
  saved="Tastenbelegung gespeichert" ocr=deu
  ;;
en)
  no_device="Device Not Found!" buttons=("Restore Defaults" "Load from Remote" "Save to Remote")
  saved="Key Value Save Success" ocr=eng
  ;;
*) fail "no texts known for language $language" ;;
esac

start_velorin
wait_until 10 shows_no_device_view "$MAIN_WINDOW" || fail "the window does not show the no-device view"
capture_window "$MAIN_WINDOW" "$WORK/no_device.png"
expect_text_in "$WORK/no_device.png" "$ocr" "$no_device" 600x80+0+150
expect_text_in "$WORK/no_device.png" "$ocr" "${buttons[0]}" 151x28+33+368 light
expect_text_in "$WORK/no_device.png" "$ocr" "${buttons[1]}" 151x28+222+368 light
expect_text_in "$WORK/no_device.png" "$ocr" "${buttons[2]}" 151x28+407+368 light

id=$("$PXSIM" plug px10)
wait_until 20 shows_picture "$MAIN_WINDOW" "$IMAGES/background_px10.png" || fail "the window does not show the PX-10's picture"
click_area "$MAIN_WINDOW" "${save_button[@]}"
box=$(wait_for_window Velorin 20) || fail "no message box after the save"
capture_window "$box" "$WORK/box.png"
expect_text_in "$WORK/box.png" "$ocr" "$saved"
text=$(window_tool text) || fail "no message box"
[[ $text == "$saved" ]] || fail "the save's box says '$text', not '$saved'"
ok=$(window_tool_until 5 button Velorin OK) || fail "the box has no OK button"
click_point "$ok"
wait_until 10 no_window Velorin || fail "the box is still open after a click on OK"
"$PXSIM" unplug "$id" >/dev/null

close_main_window
echo "PASS"

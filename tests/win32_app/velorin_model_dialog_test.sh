# Both models plugged in: the Win32 window over a fake Dovrane asks which to
# edit in the model dialog; a click on PX-20 in its list changes the preview,
# and after a click on OK the window shows the PX-20's picture.
# Run under scripts/lib/wine-run --script; $1 is the folder of the programs,
# $2 the folder of the artwork.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
begin_session "$1"
images=$2

start_program /dev/null "$VELORIN_BIN/wnd_with_fake_remote.exe" px10 px20
wait_for_window "Model Selection" 90 >/dev/null || fail "the model dialog did not appear"
main=$(wait_for_window "Velorin" 10) || fail "the main window is not up under the model dialog"
choose_model 1
wait_until 10 shows_picture "$main" "$images/background_px20.png" || fail "the window does not show the PX-20's picture"

close_main_window
echo "PASS"

# A person's save in the Win32 window over a fake PX-10: the PX-10's picture
# shows; a click on the first label box, Ctrl+Shift+F5 on the real keyboard
# and a click on Save to Remote send the remote a block whose first key is
# Ctrl+Shift+F5, and the success box, confirmed with a click, is shown.
# Run under scripts/lib/wine-run --script; $1 is the folder of the programs,
# $2 the folder of the artwork.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
begin_session "$1"
images=$2

start_program "$WORK/out.txt" "$VELORIN_BIN/wnd_with_fake_remote.exe" px10
window=$(wait_for_window "Velorin v1.0 Beta" 90) || fail "the main window did not appear"
wait_until 10 shows_picture "$window" "$images/background_px10.png" || fail "the window does not show the PX-10's picture"

type_into_first_key "$window" ctrl+shift+F5
answered=$(save_to_remote "$window")
[[ $answered == "Key Value Save Success" ]] || fail "the save says '$answered'"

close_main_window
written=$(tr -d '\r' <"$WORK/out.txt")
[[ $(grep -c '^written: ' <<<"$written") == 1 ]] || fail "not one block sent: $written"
[[ $written == "written: Ctrl+Shift+F5 | "* ]] || fail "the block sent starts otherwise: $written"
echo "PASS"

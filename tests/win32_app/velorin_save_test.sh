# A person's save in the Win32 window over a fake PX-10: the PX-10's picture
# shows; a click on the first label box, Ctrl+Shift+F5 on the real keyboard
# and a click on Save to Remote send the remote a block whose first key is
# Ctrl+Shift+F5, and the success message is shown.
# Run under scripts/lib/wine-run --script; $1 is the folder of the programs,
# $2 the folder of the artwork.
set -euo pipefail
bin=$1
images=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/x_session.sh"

begin_session

start_program "$WORK/out.txt" "$bin/wnd_with_fake_remote.exe" px10
window=$(wait_for_window "Velorin v1.0 Beta" 90) || fail "the main window did not appear"

# A stretch of the PX-10's picture that no slot covers is the artwork itself, pixel for pixel.
wait_for_art "$window" "$images/background_px10.png" 120 50 240 20 || fail "the window does not show the PX-10's picture"

# The first label box (375, 160 .. 557, 191), then the combination, then Save to Remote.
xdotool mousemove --window "$window" 466 175 click 1
sleep 0.5
xdotool key --clearmodifiers ctrl+shift+F5
sleep 0.5
xdotool mousemove --window "$window" 480 382 click 1
answered=$("$VELORIN_WINE" "$bin/velorin_window_tool.exe" box | tr -d '\r') || fail "no message after the save"
[[ $answered == "Key Value Save Success" ]] || fail "the save says '$answered'"

close_main_window "$bin"
written=$(tr -d '\r' <"$WORK/out.txt")
[[ $(grep -c '^written: ' <<<"$written") == 1 ]] || fail "not one block sent: $written"
[[ $written == "written: Ctrl+Shift+F5 | "* ]] || fail "the block sent starts otherwise: $written"
echo "PASS"

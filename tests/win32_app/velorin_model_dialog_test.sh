# Both models plugged in: the Win32 window asks which to edit in the model
# dialog; choosing PX-20 there with the real keyboard (Tab to the list, Down,
# Enter) makes the window show the PX-20's picture.
# Run under scripts/lib/wine-run --script; $1 is the folder of the programs,
# $2 the folder of the artwork.
set -euo pipefail
bin=$1
images=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/x_session.sh"

begin_session

start_program /dev/null "$bin/wnd_with_fake_remote.exe" px10 px20
dialog=$(wait_for_window "Model Selection" 90) || fail "the model dialog did not appear"
main=$(wait_for_window "Velorin" 10) || fail "the main window is not up under the model dialog"
# Keys typed before the dialog has the focus are lost; wine gives no X focus
# event to wait for here, so the dialog gets a moment.
sleep 2
xdotool key Tab Down Return
wait_for_art "$main" "$images/background_px20.png" 120 50 240 20 || fail "the window does not show the PX-20's picture"

close_main_window "$bin"
echo "PASS"

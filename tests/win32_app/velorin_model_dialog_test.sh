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

work=$(mktemp -d "${TMPDIR:-/tmp}/velorin-w32-test.XXXXXX")
export WORK=$work
velorin_pid=
cleanup() {
  [[ -n $velorin_pid ]] && kill "$velorin_pid" 2>/dev/null
  stop_private_x
  rm -rf "$work"
}
trap cleanup EXIT
start_private_x

"$VELORIN_WINE" "$bin/wnd_with_fake_remote.exe" px10 px20 >/dev/null &
velorin_pid=$!
dialog=$(wait_for_window "Model Selection" 90) || fail "the model dialog did not appear"
main=$(wait_for_window "Velorin" 10) || fail "the main window is not up under the model dialog"
sleep 0.5
xdotool key Tab Down Return
wait_for_art "$main" "$images/background_px20.png" 120 50 240 20 || fail "the window does not show the PX-20's picture"

"$VELORIN_WINE" "$bin/velorin_window_tool.exe" close || fail "no main window to close"
timeout 30 tail --pid="$velorin_pid" -f /dev/null || fail "the window still runs 30 s after WM_CLOSE"
wait "$velorin_pid" || fail "the program ended with status $?"
velorin_pid=
echo "PASS"

# Velorin.exe with no remote: the window of 600 x 400 shows "Device Not
# Found!" over the three buttons; a second start brings the first forward and
# ends at once; WM_CLOSE ends the program normally.
# Run under scripts/lib/wine-run --script; $1 is the folder of Velorin.exe.
set -euo pipefail
bin=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/x_session.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/velorin-w32-test.XXXXXX")
velorin_pid=
cleanup() {
  [[ -n $velorin_pid ]] && kill "$velorin_pid" 2>/dev/null
  stop_private_x
  rm -rf "$work"
}
trap cleanup EXIT
start_private_x

"$VELORIN_WINE" "$bin/Velorin.exe" &
velorin_pid=$!
window=$(wait_for_window "Velorin v1.0 Beta" 90) || fail "the main window did not appear"

# The window is drawn once the device check has run; wait for the text.
shot=$work/no_remote.png
for ((i = 0; i < 40; ++i)); do
  capture_window "$window" "$shot"
  below "$(darkest_in "$shot" 300 40 150 180)" 0.3 && break
  sleep 0.25
done
size=$(identify -format '%wx%h' "$shot")
[[ $size == 600x400 ]] || fail "the client area is $size, not 600x400"
# "Device Not Found!" is black text in the middle band; the band above it is
# the plain dialog colour, with no remote's picture.
below "$(darkest_in "$shot" 300 40 150 180)" 0.3 || fail "no dark text in the middle of the no-device view"
below 0.8 "$(darkest_in "$shot" 560 120 20 20)" || fail "the no-device view shows something above its text"
# The three buttons' pictures sit along the bottom edge.
below "$(darkest_in "$shot" 560 30 20 360)" 0.3 || fail "no button pictures along the bottom"

# A second start finds the first one running and ends without a window of its own.
timeout 60 "$VELORIN_WINE" "$bin/Velorin.exe" || fail "the second start ended with status $?"
kill -0 "$velorin_pid" 2>/dev/null || fail "the first copy ended when a second one started"
[[ $(count_windows "Velorin v1.0 Beta") == 1 ]] || fail "a second main window appeared"

# The close box's message ends the program with status 0.
"$VELORIN_WINE" "$bin/velorin_window_tool.exe" close || fail "no main window to close"
for ((i = 0; i < 120 && $(kill -0 "$velorin_pid" 2>/dev/null && echo 1 || echo 0) == 1; ++i)); do
  sleep 0.25
done
kill -0 "$velorin_pid" 2>/dev/null && fail "the program still runs 30 s after WM_CLOSE"
status=0
wait "$velorin_pid" || status=$?
velorin_pid=
[[ $status == 0 ]] || fail "the program ended with status $status after WM_CLOSE"
echo "PASS"

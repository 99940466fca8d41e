# Remotes plugged and unplugged while Velorin.exe runs, through pxsim: the
# no-device view first; a PX-20 plugged in switches to the PX-20's picture;
# unplugging it brings back "Device Not Found!"; a PX-10 plugged in then
# shows the PX-10's picture.
# Run under tests/windows_sim/run_against_pxsim.sh and scripts/lib/wine-run
# --script; $1 is the folder of Velorin.exe, $2 the artwork's, $3 the native pxsim.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
begin_pxsim_session "$@"

start_velorin
wait_until 10 shows_no_device_view "$MAIN_WINDOW" || fail "with no remote the window does not show the no-device view"

px20=$("$PXSIM" plug px20)
wait_until 10 shows_picture "$MAIN_WINDOW" "$IMAGES/background_px20.png" ||
  fail "a PX-20 plugged in does not bring the PX-20's picture"
"$PXSIM" unplug "$px20" >/dev/null
wait_until 10 shows_no_device_view "$MAIN_WINDOW" || fail "unplugging the PX-20 does not bring the no-device view"
"$PXSIM" plug px10 >/dev/null
wait_until 10 shows_picture "$MAIN_WINDOW" "$IMAGES/background_px10.png" ||
  fail "a PX-10 plugged in does not bring the PX-10's picture"

close_main_window
echo "PASS"

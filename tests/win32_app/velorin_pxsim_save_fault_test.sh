# Saves in Velorin.exe while pxsim's PX-10 misbehaves: each shows the failure
# box "Key Value Save Error". A remote that does not answer ("silent") has not
# acted on the request and keeps its old block; one that answers with a
# refusal or a bad checksum spoils only the answer. Once the remote answers
# well again the same edit saves.
# Run under tests/windows_sim/run_against_pxsim.sh and scripts/lib/wine-run
# --script; $1 is the folder of Velorin.exe, $2 the artwork's, $3 the native pxsim.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
begin_pxsim_session "$@"

id=$("$PXSIM" plug px10)
start_velorin
wait_until 10 shows_picture "$MAIN_WINDOW" "$IMAGES/background_px10.png" || fail "the window does not show the PX-10's picture"
type_into_first_key "$MAIN_WINDOW" ctrl+shift+F5

# Each round starts from the factory block. "silent" goes last: that remote
# has not acted on the request, so the block must still be there.
for fault in bad-ack bad-crc silent; do
  "$PXSIM" keys "$id" "$px10_factory_block" >/dev/null
  "$PXSIM" fault "$id" "$fault" >/dev/null
  expect_save_says "$MAIN_WINDOW" "Key Value Save Error" "under fault $fault"
done
expect_remote_holds "$id" "$px10_factory_block" "after a save nobody answered"

"$PXSIM" fault "$id" none >/dev/null
expect_save_says "$MAIN_WINDOW" "Key Value Save Success" "with the fault gone"
expect_remote_holds "$id" "$px10_block_ctrl_shift_f5_first" "with the fault gone"

close_main_window
echo "PASS"

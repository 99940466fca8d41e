# A person's save in Velorin.exe against pxsim: with a PX-10 plugged in, a
# click on the first key's label box, Ctrl+Shift+F5 on the keyboard, a click
# on Save to Remote and a click on the success box's OK; the remote then
# holds the block with that one key changed.
# Run under tests/windows_sim/run_against_pxsim.sh and scripts/lib/wine-run
# --script; $1 is the folder of Velorin.exe, $2 the artwork's, $3 the native pxsim.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
begin_pxsim_session "$@"

id=$("$PXSIM" plug px10)
expect_remote_holds "$id" "$px10_factory_block" "before the edit"
start_velorin
wait_until 10 shows_picture "$MAIN_WINDOW" "$IMAGES/background_px10.png" || fail "the window does not show the PX-10's picture"

type_into_first_key "$MAIN_WINDOW" ctrl+shift+F5
expect_save_says "$MAIN_WINDOW" "Key Value Save Success" "after the edit"
expect_remote_holds "$id" "$px10_block_ctrl_shift_f5_first" "after the save"

close_main_window
echo "PASS"

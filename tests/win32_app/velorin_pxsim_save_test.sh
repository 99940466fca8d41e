# A person's save in Velorin.exe against pxsim: with a PX-10 plugged in, a
# click on the first key's label box, Ctrl+Shift+F5 on the keyboard, a click
# on Save to Remote and a click on the success box's OK; the remote then
# holds the block with that one key changed.
# Run under tests/windows_sim/run_against_pxsim.sh and scripts/lib/wine-run
# --script; $1 is the folder of Velorin.exe, $2 the artwork's, $3 the native pxsim.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
begin_session "$1"
images=$2 pxsim=$3

id=$("$pxsim" plug px10)
[[ $("$pxsim" keys "$id") == "$px10_factory_block" ]] || fail "pxsim's PX-10 does not start with the factory block"
start_velorin
wait_until 10 shows_picture "$MAIN_WINDOW" "$images/background_px10.png" || fail "the window does not show the PX-10's picture"

type_into_first_key "$MAIN_WINDOW" ctrl+shift+F5
answered=$(save_to_remote "$MAIN_WINDOW")
[[ $answered == "Key Value Save Success" ]] || fail "the save says '$answered'"
held=$("$pxsim" keys "$id")
[[ $held == "$px10_block_ctrl_shift_f5_first" ]] || fail "the remote holds $held, not $px10_block_ctrl_shift_f5_first"

close_main_window
echo "PASS"

# The Windows program's fit test (text_fit_win_test.cpp) on a display of its
# own, which the model dialog needs. Run under scripts/lib/wine-run --script;
# $1 is the folder of the test program, $2 (if given) the screen's density in
# DPI, set as LogPixels of the private prefix: the dialogs are then made at it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
# The dialogs at 200 % need a larger screen.
[[ -n ${2:-} ]] && export VELORIN_SCREEN=1600x1000x24
begin_session "$1"
if [[ -n ${2:-} ]]; then
  "$VELORIN_WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null 2>&1 ||
    fail "cannot set LogPixels"
  export VELORIN_TEXT_FIT_DPI=$2
fi
"$VELORIN_WINE" "$VELORIN_BIN/text_fit_win_tests.exe" --gtest_brief=1 || fail "texts do not fit (status $?)"
echo "PASS"

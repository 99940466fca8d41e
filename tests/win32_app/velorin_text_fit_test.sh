# The Windows program's fit test (text_fit_win_test.cpp) on a display of its
# own, which the model dialog needs. Run under scripts/lib/wine-run --script;
# $1 is the folder of the test program.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
begin_session "$1"
"$VELORIN_WINE" "$VELORIN_BIN/text_fit_win_tests.exe" --gtest_brief=1 || fail "texts do not fit (status $?)"
echo "PASS"

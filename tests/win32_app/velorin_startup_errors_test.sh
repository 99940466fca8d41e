# Velorin.exe's start-up messages: with no Dovrane.dll beside it, and with a
# Dovrane.dll that lacks one export. Each shows its boxes, captioned
# "Velorin", and the program ends after them without a main window.
# Run under scripts/lib/wine-run --script; $1 is the folder of Velorin.exe and
# the tool, $2 the folder of the Dovrane.dll lacking an export.
set -euo pipefail
bin=$1
lacking=$2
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

# Runs the Velorin.exe copied into folder $1, answers one box for each further
# argument (the text each must show), then expects the program to end with 0.
expect_boxes() {
  local folder=$1 expected answered
  shift
  "$VELORIN_WINE" "$folder/Velorin.exe" &
  velorin_pid=$!
  for expected in "$@"; do
    answered=$("$VELORIN_WINE" "$bin/velorin_window_tool.exe" box | tr -d '\r') || fail "no box showing '$expected'"
    [[ $answered == "$expected" ]] || fail "the box says '$answered', not '$expected'"
  done
  local status=0
  timeout 30 tail --pid="$velorin_pid" -f /dev/null || fail "the program still runs after its boxes"
  wait "$velorin_pid" || status=$?
  velorin_pid=
  [[ $status == 0 ]] || fail "the program ended with status $status"
  [[ $(count_windows "Velorin v1.0 Beta") == 0 ]] || fail "a main window appeared"
}

mkdir "$work/no_dll" "$work/lacking_export"
cp "$bin/Velorin.exe" "$work/no_dll/"
expect_boxes "$work/no_dll" "Can't found m_hDovrane.dll"

cp "$bin/Velorin.exe" "$lacking/Dovrane.dll" "$work/lacking_export/"
expect_boxes "$work/lacking_export" "Dovrane.dll Load Error!" "Can't loading functions of m_hDovrane.dll"
echo "PASS"

# Velorin.exe's start-up messages: with no Dovrane.dll beside it, and with a
# Dovrane.dll that lacks one export. Each shows its boxes, captioned
# "Velorin", and the program ends after them without a main window.
# Run under scripts/lib/wine-run --script; $1 is the folder of Velorin.exe and
# the tool, $2 the folder of the Dovrane.dll lacking an export, $3 (optional)
# "de" for a run under a German locale, where the boxes say it in German.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
begin_session "$1"
bin=$1 lacking=$2 language=${3:-en}
if [[ $language == de ]]; then
  no_library="Dovrane.dll wurde nicht gefunden." missing_export="Fehler beim Laden von Dovrane.dll!"
  bind_failed="Die Funktionen von Dovrane.dll konnten nicht geladen werden."
else
  no_library="Can't found m_hDovrane.dll" missing_export="Dovrane.dll Load Error!"
  bind_failed="Can't loading functions of m_hDovrane.dll"
fi

# Runs the Velorin.exe copied into folder $1, answers one box for each further
# argument (the text each must show), then expects the program to end with 0.
expect_boxes() {
  local folder=$1 expected answered
  shift
  start_program /dev/null "$folder/Velorin.exe"
  for expected in "$@"; do
    answered=$(window_tool box) || fail "no box showing '$expected'"
    [[ $answered == "$expected" ]] || fail "the box says '$answered', not '$expected'"
  done
  expect_program_ends "after its boxes"
  [[ $(count_windows "Velorin v1.0 Beta") == 0 ]] || fail "a main window appeared"
}

mkdir "$WORK/no_dll" "$WORK/lacking_export"
cp "$bin/Velorin.exe" "$WORK/no_dll/"
expect_boxes "$WORK/no_dll" "$no_library"

cp "$bin/Velorin.exe" "$lacking/Dovrane.dll" "$WORK/lacking_export/"
expect_boxes "$WORK/lacking_export" "$missing_export" "$bind_failed"
echo "PASS"

#!/usr/bin/env bash
# The Qt program in the user's language, as a person reads it off the screen
# (OCR with that language's data): with no remote the buttons' captions and
# the no-device text, and with a PX-10 plugged in a save's message box and
# Restore Defaults' question with Qt's own Yes and No. A locale without a translation reads English.
# Usage: language_ocr.sh BIN_DIR LOCALE LANGUAGE   (LANGUAGE: de or en)
# Exit 77 (skipped) when Xvfb, xdotool, ImageMagick or tesseract is missing.
set -euo pipefail

bin=${1:?usage: language_ocr.sh BIN_DIR LOCALE LANGUAGE} locale=${2:?} language=${3:?}
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=SCRIPTDIR/../../scripts/lib/session.sh
source "$here/../../scripts/lib/session.sh"
require_tools Xvfb xdotool import convert tesseract
private_session

fail() {
    echo "FAIL: $*" >&2
    [[ -f $tmp/velorin.log ]] && cat "$tmp/velorin.log" >&2
    exit 1
}
source "$here/../support/read_text.sh"

case $language in
de)
    no_device="Gerät nicht gefunden!" buttons=("Werkseinstellung" "Vom Gerät laden" "Im Gerät speichern")
    saved="Tastenbelegung gespeichert" question="Werkseinstellung der Tasten wiederherstellen?" no=Nein
    ocr=deu
    ;;
en)
    no_device="Device Not Found!" buttons=("Restore Defaults" "Load from Remote" "Save to Remote")
    saved="Key Value Save Success" question="Key Value Default ?" no=No ocr=eng
    ;;
*) fail "no texts known for language $language" ;;
esac

start_xvfb 1024x768x24 "$tmp/xvfb.log" || fail "Xvfb did not start"
start_pxsim "$bin" "$tmp/pxsim.log" || fail "pxsim did not answer"

"$here/../support/with_locale.sh" "$locale" env QT_QPA_PLATFORM=xcb "$bin/Velorin" >"$tmp/velorin.log" 2>&1 &
pids+=("$!")
wid=$(find_window 20 --name '^Velorin v1\.0 Beta$') ||
    fail "the main window did not appear"

# The window paints once it is mapped; the no-device text is the last thing drawn.
sleep 1
import -window "$wid" "$tmp/no_device.png"
expect_text_in "$tmp/no_device.png" "$ocr" "$no_device" 600x80+0+150
expect_text_in "$tmp/no_device.png" "$ocr" "${buttons[0]}" 151x28+33+368 light
expect_text_in "$tmp/no_device.png" "$ocr" "${buttons[1]}" 151x28+222+368 light
expect_text_in "$tmp/no_device.png" "$ocr" "${buttons[2]}" 151x28+407+368 light

"$bin/pxsim" plug px10 >/dev/null
# The remote's picture replaces the no-device view: its header band is dark.
shows_remote() {
    import -window "$wid" "$tmp/now.png"
    [[ $(convert "$tmp/now.png" -crop 200x20+200+10 +repage -colorspace Gray -format '%[fx:mean<0.4]' info:) == 1 ]]
}
retry 100 shows_remote || fail "the window does not show the PX-10 after it was plugged in"

xdotool mousemove --sync --window "$wid" 482 382 click 1
box=$(find_window 10 --name '^Velorin$') || fail "no message box after Save"
sleep 0.5
import -window "$box" "$tmp/box.png"
expect_text_in "$tmp/box.png" "$ocr" "$saved"
xdotool windowfocus --sync "$box"
xdotool key Return
retry 50 bash -c "! xdotool search --onlyvisible --name '^Velorin\$' >/dev/null" || fail "the message box did not close"

# Restore Defaults asks first; its No is Qt's own, in Qt's translation (OCR
# does not read the short Yes beside its icon reliably).
xdotool mousemove --sync --window "$wid" 108 382 click 1
box=$(find_window 10 --name '^Velorin$') || fail "no question after Restore Defaults"
sleep 0.5
import -window "$box" "$tmp/question.png"
expect_text_in "$tmp/question.png" "$ocr" "$question"
expect_text_in "$tmp/question.png" "$ocr" "$no" buttons
xdotool windowfocus --sync "$box"
xdotool key Escape  # No: nothing is written
retry 50 bash -c "! xdotool search --onlyvisible --name '^Velorin\$' >/dev/null" || fail "the question did not close"
# Esc ends the program (wrapped in the locale's runner, it is not one of $pids).
xdotool windowfocus --sync "$wid"
xdotool key Escape
retry 50 bash -c "! xdotool search --onlyvisible --name '^Velorin v1\\.0 Beta\$' >/dev/null" || fail "Esc did not end the program"
echo "PASS"

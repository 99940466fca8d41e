#!/usr/bin/env bash
# Every text the sources mark for translation (tr, QCoreApplication::translate,
# QT_TRANSLATE_NOOP) has a translation in every .ts file, and no .ts file keeps
# a text the program no longer has: lupdate, run over the sources into a copy
# of each file, must find nothing new and nothing gone.
# Usage: every_marked_text_translated.sh SOURCE_ROOT LUPDATE
set -euo pipefail
root=${1:?usage: every_marked_text_translated.sh SOURCE_ROOT LUPDATE} lupdate=${2:?}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
for ts in "$root"/res/translations/velorin_*.ts; do
  copy=$tmp/$(basename "$ts")
  cp "$ts" "$copy"
  (cd "$root" && "$lupdate" app keys ui res -locations none -ts "$copy") >"$tmp/log" 2>&1 || {
    cat "$tmp/log" >&2
    exit 1
  }
  untranslated=$(grep -B2 -E 'type="(unfinished|vanished|obsolete)"' "$copy" | sed -n 's/.*<source>\(.*\)<\/source>.*/\1/p' || true)
  if [[ -n $untranslated ]]; then
    echo "$(basename "$ts"): new or vanished texts:" >&2
    sed 's/^/  /' <<<"$untranslated" >&2
    failed=1
  fi
done
((failed == 0)) && echo "every marked text is translated in every language"
exit "$failed"

#!/usr/bin/env bash
# Runs a command in a locale of the C library's (wine takes the Windows
# locale, code page and language of its programs from it): the system's own
# when it has been generated, else one compiled into a folder of this run
# (LOCPATH) from the sources of Debian's "locales" package, which needs no
# root.
# Usage: with_locale.sh LOCALE COMMAND [ARGUMENTS...]   (LOCALE: fr_FR.UTF-8)
set -uo pipefail
wanted=$1
shift
language=${wanted%%.*} charset=${wanted#*.}

settings=()
normalised=$(tr -d '-' <<<"${charset,,}")
if ! locale -a 2>/dev/null | grep -qx "$language.$normalised"; then
  dir=$(mktemp -d "${TMPDIR:-/tmp}/velorin-locale.XXXXXX") || exit 125
  trap 'rm -rf "$dir"' EXIT
  if ! localedef -i "$language" -f "$charset" "$dir/$wanted" 2>"$dir/errors"; then
    echo "with_locale.sh: cannot make the locale $wanted (is the locales package installed?)" >&2
    cat "$dir/errors" >&2
    exit 1
  fi
  settings+=(LOCPATH="$dir")
fi
# Set for the command alone: this shell need not know the locale.
env -u LANGUAGE "${settings[@]}" LANG="$wanted" LC_ALL="$wanted" "$@"

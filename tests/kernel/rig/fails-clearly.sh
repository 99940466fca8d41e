#!/usr/bin/env bash
# The rig fails, and says why, when it cannot run: no qemu, no kernel from
# apt, a download that fails. apt-get and apt-cache are stand-ins here that
# answer as apt does in those cases; nothing is downloaded.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
checks=0

# expect NAME STATUS TEXT COMMAND...: COMMAND exits with STATUS and says TEXT on stderr.
expect() {
  local name=$1 status=$2 text=$3
  shift 3
  local err=$scratch/err actual
  checks=$((checks + 1))
  "$@" >/dev/null 2>"$err"
  actual=$?
  if [[ $actual != "$status" ]] || ! grep -qF -- "$text" "$err"; then
    echo "FAIL $name: exit $actual (want $status), stderr:"
    sed 's/^/  /' "$err"
    echo "  (want a line with: $text)"
    failures=$((failures + 1))
  else
    echo "ok   $name: $(head -n 1 "$err")"
  fi
}

expect "no qemu" 1 "qemu-system-x86_64 is missing: the kernel tests cannot run" \
  env RIG_QEMU="$scratch/no-such-qemu" "$here/boot" --kernel "$scratch" -- true

# apt as on a machine whose package lists know no kernel.
mkdir -p "$scratch/no-lists"
printf '#!/bin/sh\nexit 0\n' >"$scratch/no-lists/apt-cache"
printf '#!/bin/sh\necho "E: no lists" >&2\nexit 100\n' >"$scratch/no-lists/apt-get"
chmod +x "$scratch/no-lists"/*
expect "no kernel known to apt" 1 "apt knows no linux-image-amd64" \
  env PATH="$scratch/no-lists:$PATH" "$here/fetch-kernel" "$scratch/cache"

# apt as on a machine that cannot reach the mirror.
mkdir -p "$scratch/offline"
cat >"$scratch/offline/apt-cache" <<'STUB'
#!/bin/sh
echo "Package: linux-image-amd64"
echo "Depends: linux-image-6.1.0-99-amd64 (= 6.1.999-1)"
STUB
printf '#!/bin/sh\necho "E: Failed to fetch" >&2\nexit 100\n' >"$scratch/offline/apt-get"
chmod +x "$scratch/offline"/*
expect "download fails" 1 "could not download linux-image-6.1.0-99-amd64 6.1.999-1" \
  env PATH="$scratch/offline:$PATH" "$here/fetch-kernel" "$scratch/cache"
expect "boot without a kernel" 1 "could not fetch the kernel" \
  env PATH="$scratch/offline:$PATH" VELORIN_KERNEL_CACHE="$scratch/cache" "$here/boot" -- true
checks=$((checks + 1))
[[ -z $(ls -A "$scratch/cache" 2>/dev/null) ]] || {
  echo "FAIL a failed fetch left files in the cache: $(ls -A "$scratch/cache")"
  failures=$((failures + 1))
}

echo "$((checks - failures)) passed, $failures failed"
((failures == 0))

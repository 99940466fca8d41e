#!/usr/bin/env bash
# Runs the shipped udev rule through udev itself ("udevadm test") on a sysfs
# tree built here: the PX-10 and PX-20 with their two USB interfaces, and the
# devices the rule must leave alone. udevadm reads /sys, /run/udev and the
# rules folders at fixed places, so it runs in a mount namespace of its own
# in which those are this test's folders; the machine's own are not touched.
# Needs root or unprivileged user namespaces; exits 77 (skipped) without.
#
# Usage: udevadm_rule_test.sh UDEVADM RULE_FILE
set -euo pipefail

readonly SKIP=77

if [[ ${1:-} == --inside ]]; then
  inside=1
  work=$2
  shift 2
else
  inside=0
fi
udevadm=$1
rule_file=$2

pci=/devices/pci0000:00/0000:00:14.0

# Writes a device folder: its uevent, and its subsystem link (resolved in the
# namespace, where the tree is /sys).
device() {  # root relpath subsystem-path uevent-text
  mkdir -p "$1/$2"
  printf '%b' "$4" >"$1/$2/uevent"
  ln -sfn "/sys/$3" "$1/$2/subsystem"
}

attr() {  # root relpath name value
  printf '%s\n' "$4" >"$1/$2/$3"
}

# A USB HID device on port $2 with interfaces 0 and 1, each with a hidraw
# node (numbered from $5); $6 non-empty adds an input node to interface 1.
usb_hid() {  # root port vendor product first-node [input]
  local root=$1 dev=$pci/usb1/$2 vendor=$3 product=$4 node=$5
  device "$root" "$dev" bus/usb "DEVTYPE=usb_device\nDRIVER=usb\nPRODUCT=${vendor#0}/$product/100\n"
  attr "$root" "$dev" idVendor "$vendor"
  attr "$root" "$dev" idProduct "$product"
  attr "$root" "$dev" bcdDevice 0100
  attr "$root" "$dev" manufacturer Test
  attr "$root" "$dev" product "Test $product"
  local i
  for i in 0 1; do
    local intf=$dev/${2##*/}:1.$i
    device "$root" "$intf" bus/usb "DEVTYPE=usb_interface\nDRIVER=usbhid\nINTERFACE=3/0/0\n"
    attr "$root" "$intf" bInterfaceNumber "0$i"
    attr "$root" "$intf" bInterfaceClass 03
    attr "$root" "$intf" bInterfaceSubClass 00
    attr "$root" "$intf" bInterfaceProtocol 00
    local hid=$intf/0003:${vendor^^}:${product^^}.00$((node + i))
    device "$root" "$hid" bus/hid "DRIVER=hid-generic\nHID_ID=0003:0000${vendor^^}:0000${product^^}\n"
    device "$root" "$hid/hidraw/hidraw$((node + i))" class/hidraw \
      "MAJOR=242\nMINOR=$((node + i))\nDEVNAME=hidraw$((node + i))\n"
    attr "$root" "$hid/hidraw/hidraw$((node + i))" dev "242:$((node + i))"
    if [[ $i == 1 && -n ${6:-} ]]; then
      device "$root" "$hid/input/input$node" class/input "PRODUCT=3/${vendor#0}/$product/100\n"
      device "$root" "$hid/input/input$node/event$node" class/input \
        "MAJOR=13\nMINOR=$((64 + node))\nDEVNAME=input/event$node\n"
      attr "$root" "$hid/input/input$node/event$node" dev "13:$((64 + node))"
    fi
  done
}

build_tree() {  # root
  local root=$1
  mkdir -p "$root/bus/usb" "$root/bus/hid" "$root/bus/pci" "$root/class/hidraw" "$root/class/input" "$root/class/misc"
  mkdir -p "$root/devices/pci0000:00"
  : >"$root/devices/pci0000:00/uevent"
  device "$root" "$pci" bus/pci 'DRIVER=xhci_hcd\nPCI_CLASS=C0330\n'
  device "$root" "$pci/usb1" bus/usb 'DEVTYPE=usb_device\nDRIVER=usb\n'
  attr "$root" "$pci/usb1" idVendor 1d6b
  attr "$root" "$pci/usb1" idProduct 0002
  usb_hid "$root" 1-2 0ef5 3013 10 input
  usb_hid "$root" 1-3 0ef5 3014 20
  usb_hid "$root" 1-4 0ef5 3015 30
  usb_hid "$root" 1-5 046d 3013 40
  # A device behind a hub that shows the PX-10's ids.
  device "$root" "$pci/usb1/1-6" bus/usb 'DEVTYPE=usb_device\nDRIVER=usb\n'
  attr "$root" "$pci/usb1/1-6" idVendor 0ef5
  attr "$root" "$pci/usb1/1-6" idProduct 3013
  usb_hid "$root" 1-6/1-6.1 046d c52b 50
  # A hidraw node with no USB device above it (uhid).
  device "$root" /devices/virtual/misc/uhid class/misc 'MAJOR=10\nMINOR=239\nDEVNAME=uhid\n'
  device "$root" /devices/virtual/misc/uhid/0003:0EF5:3013.0060 bus/hid 'HID_ID=0003:00000EF5:00003013\n'
  device "$root" /devices/virtual/misc/uhid/0003:0EF5:3013.0060/hidraw/hidraw60 class/hidraw \
    'MAJOR=242\nMINOR=60\nDEVNAME=hidraw60\n'
}

px10=$pci/usb1/1-2/1-2:1
px20=$pci/usb1/1-3/1-3:1

# name | devpath | action | tagged (1/0)
cases=(
  "PX-10 interface 1|$px10.1/0003:0EF5:3013.0011/hidraw/hidraw11|add|1"
  "PX-10 interface 1, udevadm trigger|$px10.1/0003:0EF5:3013.0011/hidraw/hidraw11|change|1"
  "PX-20 interface 1|$px20.1/0003:0EF5:3014.0021/hidraw/hidraw21|add|1"
  "PX-10 interface 0 (its keys)|$px10.0/0003:0EF5:3013.0010/hidraw/hidraw10|add|0"
  "PX-20 interface 0 (its keys)|$px20.0/0003:0EF5:3014.0020/hidraw/hidraw20|add|0"
  "PX-10 input node of interface 1|$px10.1/0003:0EF5:3013.0011/input/input10/event10|add|0"
  "vendor 0ef5, product 3015|$pci/usb1/1-4/1-4:1.1/0003:0EF5:3015.0031/hidraw/hidraw31|add|0"
  "vendor 046d, product 3013|$pci/usb1/1-5/1-5:1.1/0003:046D:3013.0041/hidraw/hidraw41|add|0"
  "device behind a hub with the PX-10's ids|$pci/usb1/1-6/1-6.1/1-6.1:1.1/0003:046D:C52B.0051/hidraw/hidraw51|add|0"
  "uhid node with the PX-10's ids|/devices/virtual/misc/uhid/0003:0EF5:3013.0060/hidraw/hidraw60|add|0"
)

# What the usb_id builtin sets on a hidraw node, whatever the rule: it walks
# up to the USB interface for the number and to the USB device for the ids.
# name | devpath | ID_VENDOR_ID ID_MODEL_ID ID_USB_INTERFACE_NUM ("-": fails)
builtin_cases=(
  "PX-10 interface 1|$px10.1/0003:0EF5:3013.0011/hidraw/hidraw11|0ef5 3013 01"
  "PX-10 interface 0|$px10.0/0003:0EF5:3013.0010/hidraw/hidraw10|0ef5 3013 00"
  "device behind a hub with the PX-10's ids|$pci/usb1/1-6/1-6.1/1-6.1:1.1/0003:046D:C52B.0051/hidraw/hidraw51|046d c52b 01"
  "uhid node|/devices/virtual/misc/uhid/0003:0EF5:3013.0060/hidraw/hidraw60|-"
)

# Rules that must fail here, to show the harness tells them apart: the rule
# Velorin shipped before (every interface), and one that mixes ATTRS of the
# USB device and the USB interface (matches nothing).
every_interface='SUBSYSTEM=="hidraw", ATTRS{idVendor}=="0ef5", ATTRS{idProduct}=="3013|3014", TAG+="uaccess"'
mixed_levels='SUBSYSTEM=="hidraw", ATTRS{idVendor}=="0ef5", ATTRS{idProduct}=="3013|3014", ATTRS{bInterfaceNumber}=="01", TAG+="uaccess"'

# Each run starts with an empty udev database, as after a fresh plug-in:
# TAGS keeps the tags of earlier events, CURRENT_TAGS those of this one.
run_udevadm() {  # devpath action -> properties on stdout
  rm -rf /run/udev
  SYSTEMD_LOG_LEVEL=info SYSTEMD_DEVICE_VERIFY_SYSFS=0 "$udevadm" test --action="$2" "/sys$1" 2>>"$work/udevadm.log"
}

tagged() {  # devpath action
  local out
  out=$(run_udevadm "$1" "$2")
  grep -q '^CURRENT_TAGS=.*:uaccess:' <<<"$out"
}

# A mount the harness needs; where the namespace may not make it, the test
# cannot run here.
need_mount() {
  mount "$@" || { echo "cannot mount $* here"; exit $SKIP; }
}

install_rules() {  # text
  rm -f "$work/rules/"*
  printf '%s\n' "$1" >"$work/rules/70-velorin.rules"
}

inside() {
  build_tree "$work/sys"
  mkdir -p "$work/rules" "$work/empty"
  # /dev and /run are the machine's: udevadm writes its database and links
  # there, so both become private folders first. Nothing here uses /dev/null
  # after that (a user namespace could not open a device node there).
  need_mount -t tmpfs tmpfs /dev
  need_mount -t tmpfs tmpfs /run
  need_mount --bind "$work/sys" /sys
  local dir
  local rules_dir=
  for dir in /etc/udev/rules.d /usr/local/lib/udev/rules.d /lib/udev/rules.d /usr/lib/udev/rules.d; do
    [[ -d $dir ]] || continue
    need_mount --bind "$work/empty" "$dir"
    rules_dir=${rules_dir:-$dir}
  done
  [[ -n $rules_dir ]] || { echo "no udev rules folder to stand in for"; return $SKIP; }
  need_mount --bind "$work/rules" "$rules_dir"

  local failures=0 entry name devpath action want out
  for entry in "${builtin_cases[@]}"; do
    IFS='|' read -r name devpath want <<<"$entry"
    out=$(SYSTEMD_LOG_LEVEL=info SYSTEMD_DEVICE_VERIFY_SYSFS=0 "$udevadm" test-builtin usb_id "/sys$devpath" 2>>"$work/udevadm.log") || out=
    local got
    got=$(for key in ID_VENDOR_ID ID_MODEL_ID ID_USB_INTERFACE_NUM; do sed -n "s/^$key=//p" <<<"$out"; done | paste -sd " " -)
    if [[ ${got:--} != "$want" ]]; then
      echo "FAIL usb_id on $name: '${got:--}', expected '$want'"
      failures=$((failures + 1))
    else
      echo "ok   usb_id on $name: ${got:--}"
    fi
  done

  install_rules "$(cat "$rule_file")"
  for entry in "${cases[@]}"; do
    IFS='|' read -r name devpath action want <<<"$entry"
    out=$(run_udevadm "$devpath" "$action")
    if ! grep -qFx "DEVPATH=$devpath" <<<"$out"; then
      echo "FAIL $name: udevadm did not run on $devpath"
      failures=$((failures + 1))
      continue
    fi
    local got=0
    if grep -q '^CURRENT_TAGS=.*:uaccess:' <<<"$out"; then got=1; fi
    if [[ $got != "$want" ]]; then
      echo "FAIL $name ($action): uaccess $got, expected $want"
      failures=$((failures + 1))
    else
      echo "ok   $name ($action): uaccess $got"
    fi
  done

  install_rules "$every_interface"
  if ! tagged "$px10.0/0003:0EF5:3013.0010/hidraw/hidraw10" add; then
    echo "FAIL control: the rule for every interface should open interface 0 here"
    failures=$((failures + 1))
  else
    echo "ok   control: the rule for every interface opens interface 0"
  fi
  install_rules "$mixed_levels"
  if tagged "$px10.1/0003:0EF5:3013.0011/hidraw/hidraw11" add; then
    echo "FAIL control: ATTRS of the USB device and interface in one rule matched"
    failures=$((failures + 1))
  else
    echo "ok   control: ATTRS of the USB device and interface in one rule match nothing"
  fi
  ((failures == 0))
}

if ((inside)); then
  inside
  exit
fi

[[ -x $udevadm && -r $rule_file ]] || { echo "no udevadm or rule file"; exit $SKIP; }
self=$(readlink -f "$0")
# Root gets a mount namespace; anyone else tries a user namespace as well.
for how in "unshare --mount --propagation private" "unshare --user --map-root-user --mount --propagation private"; do
  if $how true 2>/dev/null; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    status=0
    $how bash "$self" --inside "$work" "$udevadm" "$(readlink -f "$rule_file")" || status=$?
    exit $status
  fi
done
echo "cannot make a mount namespace here"
exit $SKIP

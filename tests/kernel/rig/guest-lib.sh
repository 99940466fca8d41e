# Guest side of the kernel rig, sourced by the scenarios (bash, as root, in
# the chroot of the host root): puts remotes on the dummy USB bus with their
# firmware, runs udevd, and runs the checks.
#
# Set by the CTest test (or by tests/kernel/rig/run): RIG_FIRMWARE (the
# pxfirmware program), RIG_CHECKS (the checks program), RIG_RUN_DIR (the run
# folder, /run/rig in the guest), RIG_SOURCE_DIR (the source tree).
#
# Loops here use bash builtins only: under emulation each program started
# costs tens of milliseconds.

# Control sockets of the firmware (the run folder, on 9p, takes no sockets).
readonly RIG_CONTROL_DIR=/run/remotes
mkdir -p "$RIG_CONTROL_DIR"

# A pipe nobody writes to: reading it with a time limit is a sleep without a program.
exec {rig_nap_fd}<> <(:)
rig_nap() { read -rt "$1" -u "$rig_nap_fd" || true; }

# The firmware of each remote by name.
declare -A rig_firmware_pids

rig_say() {
  local up
  read -r up _ </proc/uptime
  echo "rig: [$up] $*"
}
rig_die() {
  rig_say "$*" >&2
  exit 1
}

rig_product_id() {
  case $1 in
  px10) echo 3013 ;;
  px20) echo 3014 ;;
  *) rig_die "unknown model $1" ;;
  esac
}

# The hidraw node of a remote's interface once usbhid made it ("hidraw3");
# the remote is known by its model and its gadget's name (its USB serial).
rig_hidraw_of() {  # name model interface
  local product=$(rig_product_id "$2") node number vendor found serial
  for node in /sys/class/hidraw/hidraw*; do
    # device/.. is the USB interface; its parent the USB device.
    read -r number 2>/dev/null <"$node/device/../bInterfaceNumber" || continue
    [[ $number == "0$3" ]] || continue
    read -r vendor 2>/dev/null <"$node/device/../../idVendor" || continue
    read -r found 2>/dev/null <"$node/device/../../idProduct" || continue
    read -r serial 2>/dev/null <"$node/device/../../serial" || continue
    if [[ $vendor == 0ef5 && $found == "$product" && $serial == "$1" ]]; then
      echo "${node##*/}"
      return 0
    fi
  done
  return 1
}

rig_wait_for_hidraw() {  # name model interface [seconds]
  local i
  for ((i = 0; i < ${4:-20} * 20; i++)); do
    rig_hidraw_of "$1" "$2" "$3" >/dev/null && return 0
    rig_nap 0.05
  done
  rig_die "no hidraw node for interface $3 of $1 after ${4:-20} s"
}

# Puts a remote on the bus: its firmware makes the gadget (the keyboard on
# interface 0, the configuration interface on interface 1) and binds it to
# the UDC. Control socket $RIG_CONTROL_DIR/NAME.sock, wire log
# $RIG_RUN_DIR/NAME.wire.
rig_remote() {  # name model udc [--no-out-endpoint]
  local name=$1 model=$2 udc=$3 i
  rig_say "plugging in $name ($model) on $udc ${4:-}"
  "$RIG_FIRMWARE" serve --name "$name" --model "$model" --udc "$udc" ${4:-} \
    --control "$RIG_CONTROL_DIR/$name.sock" --log "$RIG_RUN_DIR/$name.wire" &
  rig_firmware_pids[$name]=$!
  for ((i = 0; i < 400; i++)); do
    [[ -S $RIG_CONTROL_DIR/$name.sock ]] && break
    kill -0 $! 2>/dev/null || rig_die "the firmware of $name ended"
    rig_nap 0.05
  done
  [[ -S $RIG_CONTROL_DIR/$name.sock ]] || rig_die "the firmware of $name did not start"
  rig_wait_for_hidraw "$name" "$model" 0
  rig_wait_for_hidraw "$name" "$model" 1
  rig_say "$name: keyboard $(rig_hidraw_of "$name" "$model" 0), configuration interface $(rig_hidraw_of "$name" "$model" 1)"
}

# Unplugs a remote for good: its firmware takes the gadget apart and ends.
# usb_f_hid has four HID functions at most, so a third remote needs one of
# two gone first.
rig_remove_remote() {  # name
  local pid=${rig_firmware_pids[$1]:-}
  [[ -n $pid ]] || rig_die "no remote named $1"
  kill -TERM "$pid"
  wait "$pid" || rig_die "the firmware of $1 did not take its gadget apart"
  unset "rig_firmware_pids[$1]"
  rig_say "$1 removed"
}

# systemd-udevd from the host root, with the guest's /run for its state.
rig_udevd() {
  /lib/systemd/systemd-udevd --daemon || rig_die "systemd-udevd did not start"
  local i
  for ((i = 0; i < 200; i++)); do
    [[ -S /run/udev/control ]] && break
    rig_nap 0.05
  done
  [[ -S /run/udev/control ]] || rig_die "systemd-udevd made no control socket"
  udevadm trigger --action=add --subsystem-match=hidraw --subsystem-match=usb
  udevadm settle --timeout=30 || rig_die "udev did not settle"
  rig_say "systemd-udevd runs"
}

# Runs the checks program with a gtest filter (RIG_FILTER, when set, in its
# place: to run one check of a scenario again); the run folder keeps its
# XML report and the kernel's messages as CHECKS.xml and CHECKS.dmesg.
rig_checks() {  # filter [name]
  local status=0 name=${2:-checks}
  rig_say "$name: start"
  "$RIG_CHECKS" --gtest_filter="${RIG_FILTER:-$1}" --gtest_output="xml:$RIG_RUN_DIR/$name.xml" || status=$?
  dmesg >"$RIG_RUN_DIR/$name.dmesg" 2>/dev/null || true
  rig_say "$name: ended with $status"
  return "$status"
}

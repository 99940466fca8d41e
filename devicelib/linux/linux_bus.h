// The HID bus on Linux: hidraw nodes found through sysfs, opened under /dev,
// hot-plug from the udev daemon or, where none runs, from the kernel.
#ifndef DOVRANE_LINUX_LINUX_BUS_H
#define DOVRANE_LINUX_LINUX_BUS_H

#include "hid_bus.h"
#include "sysfs_hidraw.h"

#include <string>

namespace dovrane::hidraw {

// Where the bus looks unless the environment names other directories:
// DOVRANE_SYSFS_ROOT for sysfs and DOVRANE_DEV_ROOT for the device nodes
// (both for tests against fake trees).
inline constexpr char kDefaultSysfsRoot[] = "/sys";
inline constexpr char kDefaultDevRoot[] = "/dev";
inline constexpr char kSysfsRootVariable[] = "DOVRANE_SYSFS_ROOT";
inline constexpr char kDevRootVariable[] = "DOVRANE_DEV_ROOT";

class LinuxHidBus final : public HidBus {
public:
    LinuxHidBus(std::string sysfsRoot, std::string devRoot);

    // Paths of every hidraw node, in node-number order.
    std::optional<std::vector<std::string>> SnapshotInterfaces() override;
    // Reads sysfs only: no node is opened, so no access to it is needed.
    std::unique_ptr<HidQueryHandle> OpenForQuery(const std::string &path) override;
    std::unique_ptr<HidDevice> OpenForIo(const std::string &path) override;
    std::unique_ptr<HidNotifyRegistration> RegisterNotify(DOVRANE_WINDOW window, const Log &log) override;
    // How to get access to a node the user may not open.
    std::string OpenFailureHint(const std::string &path, int error) override;

    const std::string &SysfsRoot() const { return m_sysfs.Root(); }
    const std::string &DevRoot() const { return m_devRoot; }

private:
    SysfsHidraw m_sysfs;
    std::string m_devRoot;
};

// The bus with the roots the environment names (or the defaults).
std::unique_ptr<LinuxHidBus> CreateLinuxBusFromEnvironment();

}  // namespace dovrane::hidraw

#endif

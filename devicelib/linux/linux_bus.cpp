/*
 * Implements the HID bus on top of sysfs and the device nodes. A snapshot turns the listed nodes
 * into device paths; queries and opens take such a path back, split it and check its HID name
 * against what sysfs shows now, so a stale path yields null instead of another device. Queries are
 * answered from sysfs, and only report I/O opens the node itself. The two roots are read from the
 * environment when the bus is created and stay fixed for its lifetime.
 */
#include "linux_bus.h"

#include "backends.h"
#include "hidraw_device.h"
#include "hidraw_open.h"
#include "hidraw_path.h"
#include "udev_notify.h"

#include <cerrno>
#include <cstdlib>

namespace dovrane::hidraw {

namespace {

// One hidraw interface as sysfs shows it; holds no descriptor.
class SysfsQueryHandle final : public HidQueryHandle {
public:
    SysfsQueryHandle(SysfsHidraw sysfs, std::string hidDir) : m_sysfs(std::move(sysfs)), m_hidDir(std::move(hidDir)) {}

    bool GetAttributes(uint16_t &vendorId, uint16_t &productId) override
    {
        // Read afresh on each call; the outputs stay untouched when this fails.
        const auto ids = SysfsHidraw::ReadIds(m_hidDir);
        if (!ids) return false;
        vendorId = ids->vendorId;
        productId = ids->productId;
        return true;
    }

    int InterfaceNumber() override { return m_sysfs.InterfaceNumber(m_hidDir); }

    bool CapabilitiesReadable() override { return SysfsHidraw::DescriptorReadable(m_hidDir); }

private:
    SysfsHidraw m_sysfs;  // a copy: the handle may outlive the bus
    std::string m_hidDir;
};

std::string RootFromEnvironment(const char *variable, const char *fallback)
{
    const char *value = std::getenv(variable);
    // A variable set to an empty string counts as unset.
    return (value != nullptr && value[0] != '\0') ? std::string(value) : std::string(fallback);
}

}  // namespace

LinuxHidBus::LinuxHidBus(std::string sysfsRoot, std::string devRoot)
    : m_sysfs(std::move(sysfsRoot)), m_devRoot(std::move(devRoot))
{}

std::optional<std::vector<std::string>> LinuxHidBus::SnapshotInterfaces()
{
    const auto nodes = m_sysfs.ListNodes();
    // No value means the listing itself failed; an empty list means that no node is present.
    if (!nodes) return std::nullopt;
    std::vector<std::string> paths;
    paths.reserve(nodes->size());
    for (const HidrawNode &node : *nodes) {
        // Resolve has already checked both names, so composing fails only for a root with a
        // bracket in it, and the list then comes out empty.
        if (auto path = ComposeDevicePath(m_devRoot, node.node, node.hidName)) paths.push_back(std::move(*path));
    }
    return paths;
}

std::unique_ptr<HidQueryHandle> LinuxHidBus::OpenForQuery(const std::string &path)
{
    const auto parts = ParseDevicePath(path);
    if (!parts) return nullptr;
    const auto node = m_sysfs.Resolve(parts->node);
    // The node may have gone, or now belong to a device plugged in since.
    if (!node || node->hidName != parts->hidName) return nullptr;
    return std::make_unique<SysfsQueryHandle>(m_sysfs, node->hidDir);
}

std::unique_ptr<HidDevice> LinuxHidBus::OpenForIo(const std::string &path)
{
    const auto parts = ParseDevicePath(path);
    if (!parts) {
        // Parsing sets no errno, so it is set here: callers can read a reason after any null
        // result.
        errno = ENODEV;
        return nullptr;
    }
    const int fd = OpenListedNode(m_sysfs, *parts);
    if (fd < 0) return nullptr;  // errno stays as the open left it
    // The device owns the descriptor from here on and closes it.
    return std::make_unique<HidrawDevice>(fd);
}

std::unique_ptr<HidNotifyRegistration> LinuxHidBus::RegisterNotify(DOVRANE_WINDOW window, const Log &log)
{
    return CreateUdevNotifyRegistration(window, m_devRoot, log);
}

std::string LinuxHidBus::OpenFailureHint(const std::string &path, int error)
{
    const auto parts = ParseDevicePath(path);
    return parts ? AccessHint(parts->nodePath, error) : std::string();
}

std::unique_ptr<LinuxHidBus> CreateLinuxBusFromEnvironment()
{
    return std::make_unique<LinuxHidBus>(RootFromEnvironment(kSysfsRootVariable, kDefaultSysfsRoot),
                                         RootFromEnvironment(kDevRootVariable, kDefaultDevRoot));
}

}  // namespace dovrane::hidraw

namespace dovrane {

std::unique_ptr<HidBus> CreatePlatformBus()
{
    // Creation does not look at sysfs, so a system without the hidraw class still gets a bus; the
    // lack shows when SnapshotInterfaces returns no value.
    return hidraw::CreateLinuxBusFromEnvironment();
}

}  // namespace dovrane

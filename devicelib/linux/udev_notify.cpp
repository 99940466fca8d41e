#include "udev_notify.h"

#include "hidraw_path.h"

#include <cstring>
#include <libudev.h>

namespace dovrane::hidraw {

namespace {

constexpr char kUdevSource[] = "udev";  // events after udev applied its rules (permissions included)
constexpr char kKernelSource[] = "kernel";  // the kernel's uevents as sent, before any rule
constexpr char kSubsystem[] = "hidraw";
constexpr char kActionAdd[] = "add";
constexpr char kActionRemove[] = "remove";
// Events taken per wake-up; the rest keep the socket readable for the next one.
constexpr int kMaxEventsPerDispatch = 64;

std::string HidNameFromDevpath(const std::string &devpath, const std::string &node)
{
    const std::string tail = "/hidraw/" + node;
    if (devpath.size() <= tail.size() || devpath.compare(devpath.size() - tail.size(), tail.size(), tail) != 0) {
        return {};
    }
    const std::string hidDir = devpath.substr(0, devpath.size() - tail.size());
    const std::size_t slash = hidDir.rfind('/');
    return slash == std::string::npos ? hidDir : hidDir.substr(slash + 1);
}

class UdevNotifyRegistration final : public FdNotifyRegistration {
public:
    UdevNotifyRegistration(DOVRANE_WINDOW window, const Log &log, udev *context, udev_monitor *monitor,
                           std::string devRoot)
        : FdNotifyRegistration(window, log), m_udev(context), m_monitor(monitor), m_devRoot(std::move(devRoot))
    {
        Watch(udev_monitor_get_fd(m_monitor));
    }

    ~UdevNotifyRegistration() override
    {
        Unwatch();  // the event loop lets go of the descriptor before it is closed
        udev_monitor_unref(m_monitor);
        udev_unref(m_udev);
    }

    UdevNotifyRegistration(const UdevNotifyRegistration &) = delete;
    UdevNotifyRegistration &operator=(const UdevNotifyRegistration &) = delete;

protected:
    std::vector<DeviceEvent> ReadEvents(int) override
    {
        std::vector<DeviceEvent> events;
        // The monitor's socket is non-blocking: receiving ends when nothing is left.
        for (int i = 0; i < kMaxEventsPerDispatch; ++i) {
            udev_device *device = udev_monitor_receive_device(m_monitor);
            if (device == nullptr) break;
            auto event = TranslateUdevEvent(udev_device_get_action(device), udev_device_get_devpath(device),
                                            udev_device_get_sysname(device), m_devRoot);
            udev_device_unref(device);
            if (event) events.push_back(std::move(*event));
        }
        return events;
    }

private:
    udev *m_udev;
    udev_monitor *m_monitor;
    std::string m_devRoot;
};

}  // namespace

MonitorSource ChooseMonitorSource(bool udevActive)
{
    return udevActive ? MonitorSource::Udev : MonitorSource::Kernel;
}

const char *MonitorSourceName(MonitorSource source)
{
    return source == MonitorSource::Udev ? kUdevSource : kKernelSource;
}

// libudev answers with the existence of the daemon's control socket
// (/run/udev/control). The "udev" monitor decides by the same socket: where
// it is missing (and /dev is not devtmpfs) libudev leaves the monitor bound
// to no group at all; where /dev is devtmpfs it subscribes all the same, and
// without a daemon nothing is ever sent there. Asking libudev rather than
// looking at the path here keeps both decisions on one criterion.
bool UdevDaemonActive(udev *context)
{
    udev_queue *queue = udev_queue_new(context);
    if (queue == nullptr) return true;  // out of memory: keep the daemon's source, as before
    const bool active = udev_queue_get_udev_is_active(queue) > 0;
    udev_queue_unref(queue);
    return active;
}

// On the kernel source:
// - The events come straight from the kernel, before any udev rule; with no
//   daemon there are no rules to wait for, and the node already exists then:
//   the driver core creates it in devtmpfs before it sends "add".
// - Any process may listen: the kernel's uevent socket
//   (NETLINK_KOBJECT_UEVENT, multicast group 1) is made with
//   NL_CFG_F_NONROOT_RECV, so binding to the group needs no privilege.
//   Sending to it does (CAP_NET_ADMIN), and libudev drops kernel-group
//   messages whose sender is not the kernel, so none can be forged.
// - The kernel sends uevents only into network namespaces owned by the
//   initial user namespace: a container with a user namespace of its own
//   gets none, and there the monitor stays quiet; a remote present at start
//   is still found.
// - Should a udev daemon start later, the kernel's "add" may come before the
//   daemon's rules gave the user access; opening the node then fails with
//   EACCES until the rules ran.
udev_monitor *OpenHotplugMonitor(udev *context, MonitorSource source, const char *subsystem)
{
    udev_monitor *monitor = udev_monitor_new_from_netlink(context, MonitorSourceName(source));
    // libudev applies the subsystem filter to the kernel's messages as well.
    if (monitor == nullptr || udev_monitor_filter_add_match_subsystem_devtype(monitor, subsystem, nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor) < 0 || udev_monitor_get_fd(monitor) < 0) {
        if (monitor != nullptr) udev_monitor_unref(monitor);
        return nullptr;
    }
    return monitor;
}

std::optional<DeviceEvent> TranslateUdevEvent(const char *action, const char *devpath, const char *sysname,
                                              const std::string &devRoot)
{
    if (action == nullptr || sysname == nullptr || !IsHidrawNodeName(sysname)) return std::nullopt;
    DeviceEvent event;
    if (std::strcmp(action, kActionAdd) == 0) {
        event.arrival = true;
    } else if (std::strcmp(action, kActionRemove) == 0) {
        event.arrival = false;
    } else {
        return std::nullopt;
    }
    const std::string node = sysname;
    const std::string hidName = devpath != nullptr ? HidNameFromDevpath(devpath, node) : std::string();
    if (auto path = ComposeDevicePath(devRoot, node, hidName)) {
        event.path = std::move(*path);
    } else {
        std::string root = devRoot;
        while (root.size() > 1 && root.back() == '/')
            root.pop_back();
        event.path = (root == "/" ? std::string() : root) + "/" + node;
    }
    return event;
}

namespace {

std::unique_ptr<HidNotifyRegistration> CreateRegistration(DOVRANE_WINDOW window, const std::string &devRoot,
                                                          const std::optional<MonitorSource> &given, const Log &log)
{
    if (window == nullptr) return nullptr;
    udev *context = udev_new();
    if (context == nullptr) return nullptr;
    const MonitorSource source = given ? *given : ChooseMonitorSource(UdevDaemonActive(context));
    udev_monitor *monitor = OpenHotplugMonitor(context, source, kSubsystem);
    if (monitor == nullptr) {
        udev_unref(context);
        return nullptr;
    }
    return std::make_unique<UdevNotifyRegistration>(window, log, context, monitor, devRoot);
}

}  // namespace

std::unique_ptr<HidNotifyRegistration> CreateUdevNotifyRegistration(DOVRANE_WINDOW window, const std::string &devRoot,
                                                                    const Log &log)
{
    return CreateRegistration(window, devRoot, std::nullopt, log);
}

std::unique_ptr<HidNotifyRegistration> CreateUdevNotifyRegistration(DOVRANE_WINDOW window, const std::string &devRoot,
                                                                    MonitorSource source, const Log &log)
{
    return CreateRegistration(window, devRoot, source, log);
}

}  // namespace dovrane::hidraw

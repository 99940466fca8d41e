#include "udev_notify.h"

#include "hidraw_path.h"

#include <cstring>
#include <libudev.h>

namespace dovrane::hidraw {

namespace {

constexpr char kUdevSource[] = "udev";  // events after udev applied its rules (permissions included)
constexpr char kSubsystem[] = "hidraw";
constexpr char kActionAdd[] = "add";
constexpr char kActionRemove[] = "remove";
// Events taken per wake-up; the rest keep the socket readable for the next one.
constexpr int kMaxEventsPerDispatch = 64;

std::string HidNameFromDevpath(const std::string &devpath, const std::string &node) {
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
    UdevNotifyRegistration(DOVRANE_WINDOW window, udev *context, udev_monitor *monitor, std::string devRoot)
        : FdNotifyRegistration(window), m_udev(context), m_monitor(monitor), m_devRoot(std::move(devRoot)) {
        Watch(udev_monitor_get_fd(m_monitor));
    }

    ~UdevNotifyRegistration() override {
        Unwatch();  // the event loop lets go of the descriptor before it is closed
        udev_monitor_unref(m_monitor);
        udev_unref(m_udev);
    }

    UdevNotifyRegistration(const UdevNotifyRegistration &) = delete;
    UdevNotifyRegistration &operator=(const UdevNotifyRegistration &) = delete;

protected:
    std::vector<DeviceEvent> ReadEvents(int) override {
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

std::optional<DeviceEvent> TranslateUdevEvent(const char *action, const char *devpath, const char *sysname,
                                              const std::string &devRoot) {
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
        while (root.size() > 1 && root.back() == '/') root.pop_back();
        event.path = (root == "/" ? std::string() : root) + "/" + node;
    }
    return event;
}

std::unique_ptr<HidNotifyRegistration> CreateUdevNotifyRegistration(DOVRANE_WINDOW window,
                                                                    const std::string &devRoot) {
    if (window == nullptr) return nullptr;
    udev *context = udev_new();
    if (context == nullptr) return nullptr;
    udev_monitor *monitor = udev_monitor_new_from_netlink(context, kUdevSource);
    if (monitor == nullptr || udev_monitor_filter_add_match_subsystem_devtype(monitor, kSubsystem, nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor) < 0 || udev_monitor_get_fd(monitor) < 0) {
        if (monitor != nullptr) udev_monitor_unref(monitor);
        udev_unref(context);
        return nullptr;
    }
    return std::make_unique<UdevNotifyRegistration>(window, context, monitor, devRoot);
}

}  // namespace dovrane::hidraw

// Hot-plug of hidraw nodes from a libudev monitor: the udev daemon's events
// where one runs, else the kernel's own. Its socket is watched by the
// program's event loop; no thread is started.
#ifndef DOVRANE_LINUX_UDEV_NOTIFY_H
#define DOVRANE_LINUX_UDEV_NOTIFY_H

#include "posix_notify.h"

#include <memory>
#include <optional>
#include <string>

struct udev;
struct udev_monitor;

namespace dovrane::hidraw {

// Where hot-plug events come from.
enum class MonitorSource {
    Udev,  // the udev daemon, after its rules ran (the node's permissions included)
    Kernel,  // the kernel itself, before any rule; for systems without a udev daemon
};

// The daemon's events where a udev daemon runs, the kernel's where none does:
// without a daemon nothing is ever sent on the daemon's source.
MonitorSource ChooseMonitorSource(bool udevActive);

// The name libudev gives the source ("udev", "kernel").
const char *MonitorSourceName(MonitorSource source);

// Whether a udev daemon runs here, as libudev itself tells it.
bool UdevDaemonActive(udev *context);

// A receiving, non-blocking monitor for the events of one subsystem from
// source; null when none can be made. The caller unrefs it.
udev_monitor *OpenHotplugMonitor(udev *context, MonitorSource source, const char *subsystem);

// Turns one udev event of the hidraw subsystem into the event the window
// gets: "add" is an arrival, "remove" a removal, every other action nothing.
// The path has the form of a listed device path, built from the devpath
// (".../<HID device>/hidraw/<node>"), which a removal still carries; when the
// devpath has another shape the path is the bare node.
std::optional<DeviceEvent> TranslateUdevEvent(const char *action, const char *devpath, const char *sysname,
                                              const std::string &devRoot);

// Registers window for hidraw arrivals and removals, from the source
// ChooseMonitorSource picks for this system. Null when no monitor can be
// made.
std::unique_ptr<HidNotifyRegistration> CreateUdevNotifyRegistration(DOVRANE_WINDOW window, const std::string &devRoot,
                                                                    const Log &log = Log());

// The same from the given source.
std::unique_ptr<HidNotifyRegistration> CreateUdevNotifyRegistration(DOVRANE_WINDOW window, const std::string &devRoot,
                                                                    MonitorSource source, const Log &log = Log());

}  // namespace dovrane::hidraw

#endif

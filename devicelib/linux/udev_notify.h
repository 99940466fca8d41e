// Hot-plug of hidraw nodes from the udev daemon's monitor. Its socket is
// watched by the program's event loop; no thread is started.
#ifndef DOVRANE_LINUX_UDEV_NOTIFY_H
#define DOVRANE_LINUX_UDEV_NOTIFY_H

#include "posix_notify.h"

#include <memory>
#include <optional>
#include <string>

namespace dovrane::hidraw {

// Turns one udev event of the hidraw subsystem into the event the window
// gets: "add" is an arrival, "remove" a removal, every other action nothing.
// The path has the form of a listed device path, built from the devpath
// (".../<HID device>/hidraw/<node>"), which a removal still carries; when the
// devpath has another shape the path is the bare node.
std::optional<DeviceEvent> TranslateUdevEvent(const char *action, const char *devpath, const char *sysname,
                                              const std::string &devRoot);

// Registers window for hidraw arrivals and removals. Null when no monitor can
// be made. Where no udev daemon runs (containers) the monitor is made and
// simply never becomes readable.
std::unique_ptr<HidNotifyRegistration> CreateUdevNotifyRegistration(DOVRANE_WINDOW window,
                                                                    const std::string &devRoot);

}  // namespace dovrane::hidraw

#endif

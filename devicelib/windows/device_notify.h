// Registration of a window for arrivals and removals of HID interfaces: the
// system posts WM_DEVICECHANGE with a DEV_BROADCAST_DEVICEINTERFACE_A into
// the window's own thread.
#ifndef DOVRANE_WINDOWS_DEVICE_NOTIFY_H
#define DOVRANE_WINDOWS_DEVICE_NOTIFY_H

#include "hid_bus.h"

#include <memory>

namespace dovrane::windows {

// RegisterDeviceNotificationA with the HID interface class filter; null when
// the system refuses (a null window, a window of another process).
std::unique_ptr<HidNotifyRegistration> RegisterHidNotify(HWND window);

}  // namespace dovrane::windows

#endif

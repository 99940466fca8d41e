/*
 * Subscribes a window to device broadcasts for the HID interface class and returns an object whose
 * destruction ends the subscription, so the caller must keep it for as long as the messages are
 * wanted.
 */
#include "device_notify.h"

#include "hid_api.h"

namespace dovrane::windows {

namespace {

// Ends the registration with UnregisterDeviceNotification, which never calls
// into the window: nothing to forget when the window goes first.
class WinNotifyRegistration final : public HidNotifyRegistration {
public:
    explicit WinNotifyRegistration(HDEVNOTIFY registration) : m_registration(registration) {}
    ~WinNotifyRegistration() override { UnregisterDeviceNotification(m_registration); }
    WinNotifyRegistration(const WinNotifyRegistration &) = delete;
    WinNotifyRegistration &operator=(const WinNotifyRegistration &) = delete;

private:
    HDEVNOTIFY m_registration;
};

}  // namespace

std::unique_ptr<HidNotifyRegistration> RegisterHidNotify(HWND window)
{
    if (window == nullptr) return nullptr;
    DEV_BROADCAST_DEVICEINTERFACE_A filter{};
    // The system reads the size first to know which broadcast structure it was given.
    filter.dbcc_size = sizeof filter;
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    HidD_GetHidGuid(&filter.dbcc_classguid);
    HDEVNOTIFY registration = RegisterDeviceNotificationA(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    // Checked before wrapping, so the destructor always has a real registration to end.
    if (registration == nullptr) return nullptr;
    return std::make_unique<WinNotifyRegistration>(registration);
}

}  // namespace dovrane::windows

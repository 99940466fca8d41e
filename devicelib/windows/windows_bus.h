// The HID bus on Windows: SetupAPI lists the HID interfaces, the HID library
// reads their attributes and capabilities and carries the reports, and the
// system posts WM_DEVICECHANGE to the registered window.
#ifndef DOVRANE_WINDOWS_WINDOWS_BUS_H
#define DOVRANE_WINDOWS_WINDOWS_BUS_H

#include "hid_bus.h"

namespace dovrane::windows {

class WindowsHidBus final : public HidBus {
public:
    std::optional<std::vector<std::string>> SnapshotInterfaces() override;
    std::unique_ptr<HidQueryHandle> OpenForQuery(const std::string &path) override;
    // GetLastError is left as the open set it when the open fails.
    std::unique_ptr<HidDevice> OpenForIo(const std::string &path) override;
    // Notifications go straight to the window; the library sees none of them.
    std::unique_ptr<HidNotifyRegistration> RegisterNotify(DOVRANE_WINDOW window, const Log &log) override;
};

}  // namespace dovrane::windows

#endif

// Hot-plug without a thread on platforms without WM_DEVICECHANGE: a backend
// that learns of arrivals and removals through one readable descriptor hands
// it to the program's event loop (DovraneNotifyWindow::watch_fd) and turns
// what it reads into device-interface broadcasts for the window.
#ifndef DOVRANE_POSIX_NOTIFY_H
#define DOVRANE_POSIX_NOTIFY_H

#include "hid_bus.h"

#include <string>
#include <vector>

namespace dovrane {

struct DeviceEvent {
    bool arrival;      // true: DBT_DEVICEARRIVAL, false: DBT_DEVICEREMOVECOMPLETE
    std::string path;  // device path, carried in dbcc_name
};

// Sends one event to the window as a DEV_BROADCAST_DEVICEINTERFACE_A with the
// HID interface class.
void DeliverDeviceEvent(DOVRANE_WINDOW window, const DeviceEvent &event);

// A registration whose source is one descriptor. The subclass opens the
// descriptor, then calls Watch(); the destructor stops the watch (the
// subclass closes the descriptor afterwards).
class FdNotifyRegistration : public HidNotifyRegistration {
public:
    explicit FdNotifyRegistration(DOVRANE_WINDOW window);
    ~FdNotifyRegistration() override;

protected:
    // Asks the program's event loop to watch fd.
    void Watch(int fd);
    // Stops the watch; safe to call twice.
    void Unwatch();
    // Reads what is pending on the descriptor; returns the events to deliver.
    virtual std::vector<DeviceEvent> ReadEvents(int fd) = 0;

private:
    static void Dispatch(int fd);
    DOVRANE_WINDOW m_window;
    int m_fd = -1;
};

}  // namespace dovrane

#endif

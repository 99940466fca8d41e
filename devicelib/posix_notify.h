// Hot-plug without a thread on platforms without WM_DEVICECHANGE: a backend
// that learns of arrivals and removals through one readable descriptor hands
// it to the program's event loop (DovraneNotifyWindow::watch_fd) and turns
// what it reads into device-interface broadcasts for the window.
#ifndef DOVRANE_POSIX_NOTIFY_H
#define DOVRANE_POSIX_NOTIFY_H

#include "hid_bus.h"

#include <memory>
#include <string>
#include <vector>

namespace dovrane {

struct DeviceEvent {
    bool arrival;  // true: DBT_DEVICEARRIVAL, false: DBT_DEVICEREMOVECOMPLETE
    std::string path;  // device path, carried in dbcc_name
};

// Sends one event to the window as a DEV_BROADCAST_DEVICEINTERFACE_A with the
// HID interface class.
void DeliverDeviceEvent(DOVRANE_WINDOW window, const DeviceEvent &event);

// A registration whose source is one descriptor. The subclass opens the
// descriptor, then calls Watch(); the destructor stops the watch (the
// subclass closes the descriptor afterwards).
// The event loop calls back with the registration itself as the dispatch
// context, so no table of descriptors is needed.
class FdNotifyRegistration : public HidNotifyRegistration {
public:
    // Each event delivered is also an event for `log`.
    FdNotifyRegistration(DOVRANE_WINDOW window, const Log &log);
    ~FdNotifyRegistration() override;
    FdNotifyRegistration(const FdNotifyRegistration &) = delete;
    FdNotifyRegistration &operator=(const FdNotifyRegistration &) = delete;

    void ForgetWindow() override;

protected:
    // Asks the program's event loop to watch fd (one descriptor at a time).
    void Watch(int fd);
    // Stops the watch; safe to call twice.
    void Unwatch();
    // Reads what is pending on the descriptor; returns the events to deliver.
    virtual std::vector<DeviceEvent> ReadEvents(int fd) = 0;

private:
    static void Dispatch(void *registration, int fd);
    void Deliver(int fd);

    DOVRANE_WINDOW m_window;
    Log m_log;
    int m_fd = -1;
    // Cleared when the registration ends, so that a delivery in progress
    // learns that the window's handler cancelled it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace dovrane

#endif

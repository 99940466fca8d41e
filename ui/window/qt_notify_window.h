// Dovrane's device-change notifications delivered through Qt's event loop.
// The library hands over descriptors to watch; when one is readable its
// dispatch function runs, and the arrivals and removals it reads come back
// as (event type, broadcast header), exactly as WM_DEVICECHANGE carries them.
#ifndef VELORIN_QT_NOTIFY_WINDOW_H
#define VELORIN_QT_NOTIFY_WINDOW_H

#include "Dovrane.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <map>

class QSocketNotifier;

class QtNotifyWindow {
public:
    using DeviceChangeHandler = std::function<void(uint32_t eventType, const void *eventData)>;

    explicit QtNotifyWindow(DeviceChangeHandler handler);
    ~QtNotifyWindow();
    QtNotifyWindow(const QtNotifyWindow &) = delete;
    QtNotifyWindow &operator=(const QtNotifyWindow &) = delete;

    // What the program gives RegisterDeviceNotify as its window.
    DOVRANE_WINDOW Handle() { return &m_window; }

    // Descriptors watched right now.
    int WatchedCount() const { return static_cast<int>(m_notifiers.size()); }

private:
    static void WatchFd(void *context, int fd, void (*dispatch)(void *dispatchContext, int fd), void *dispatchContext);
    static void UnwatchFd(void *context, int fd);
    static void DeviceChange(void *context, uint32_t eventType, const DEV_BROADCAST_HDR *header);

    DovraneNotifyWindow m_window;
    DeviceChangeHandler m_handler;
    QObject m_owner;  // parent of the notifiers, so none outlives this object
    std::map<int, QSocketNotifier *> m_notifiers;
    int m_dispatchDepth = 0;
};

#endif

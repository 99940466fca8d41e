#include "qt_notify_window.h"

#include <QSocketNotifier>

QtNotifyWindow::QtNotifyWindow(DeviceChangeHandler handler) : m_handler(std::move(handler))
{
    m_window.context = this;
    m_window.watch_fd = &QtNotifyWindow::WatchFd;
    m_window.unwatch_fd = &QtNotifyWindow::UnwatchFd;
    m_window.device_change = &QtNotifyWindow::DeviceChange;
}

QtNotifyWindow::~QtNotifyWindow() = default;  // m_owner deletes the notifiers left

void QtNotifyWindow::WatchFd(void *context, int fd, void (*dispatch)(void *dispatchContext, int fd),
                             void *dispatchContext)
{
    auto *self = static_cast<QtNotifyWindow *>(context);
    UnwatchFd(context, fd);  // a descriptor is watched once, with the newest dispatcher
    auto *notifier = new QSocketNotifier(static_cast<qintptr>(fd), QSocketNotifier::Read, &self->m_owner);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [self, fd, dispatch, dispatchContext] {
        // The dispatcher may show message boxes, whose nested loops can
        // dispatch again; a notifier removed meanwhile is deleted later.
        ++self->m_dispatchDepth;
        dispatch(dispatchContext, fd);
        --self->m_dispatchDepth;
    });
    self->m_notifiers[fd] = notifier;
}

void QtNotifyWindow::UnwatchFd(void *context, int fd)
{
    auto *self = static_cast<QtNotifyWindow *>(context);
    auto it = self->m_notifiers.find(fd);
    if (it == self->m_notifiers.end()) return;
    QSocketNotifier *notifier = it->second;
    self->m_notifiers.erase(it);
    notifier->setEnabled(false);
    notifier->disconnect();
    if (self->m_dispatchDepth > 0)
        notifier->deleteLater();  // it may be the one whose signal is running now
    else
        delete notifier;
}

void QtNotifyWindow::DeviceChange(void *context, uint32_t eventType, const DEV_BROADCAST_HDR *header)
{
    auto *self = static_cast<QtNotifyWindow *>(context);
    if (self->m_handler) self->m_handler(eventType, header);
}

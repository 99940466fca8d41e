/*
 * Plays the window that the library registers with: the callbacks store the watched descriptor and
 * each notice in the TestWindow, and RunUntil polls that descriptor and calls the stored dispatch
 * function.
 */
#include "notify_window.h"

#include <poll.h>

TestWindow::TestWindow()
{
    // The callbacks are plain function pointers and capture nothing, so the context is their only
    // way back to this object.
    m_window.context = this;
    m_window.watch_fd = [](void *context, int fd, void (*dispatch)(void *, int), void *dispatchContext) {
        auto *self = static_cast<TestWindow *>(context);
        self->watchedFd = fd;
        self->m_dispatch = dispatch;
        self->m_dispatchContext = dispatchContext;
    };
    m_window.unwatch_fd = [](void *context, int fd) {
        auto *self = static_cast<TestWindow *>(context);
        self->unwatched.push_back(fd);
        if (self->watchedFd == fd) self->watchedFd = -1;
    };
    m_window.device_change = [](void *context, uint32_t eventType, const DEV_BROADCAST_HDR *header) {
        auto *self = static_cast<TestWindow *>(context);
        const auto *record = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_A *>(header);
        self->notices.push_back({eventType, header->dbch_devicetype, header->dbch_size, record->dbcc_name});
        if (self->onNotice) self->onNotice(self->notices.back());
    };
}

void TestWindow::RunUntil(std::size_t count, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    // Counts all notices kept so far, not just new ones: with 3 already stored, a count of 3
    // returns at once.
    while (notices.size() < count && watchedFd >= 0 && std::chrono::steady_clock::now() < end) {
        pollfd waiter{watchedFd, POLLIN, 0};
        if (::poll(&waiter, 1, 10) > 0) m_dispatch(m_dispatchContext, watchedFd);
    }
}

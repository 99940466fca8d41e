// The program's side of a DovraneNotifyWindow, for tests: it keeps the
// descriptor the library asks it to watch, runs the event loop that
// dispatches it, and records every device-change notice it receives.
#ifndef VELORIN_TESTS_SUPPORT_NOTIFY_WINDOW_H
#define VELORIN_TESTS_SUPPORT_NOTIFY_WINDOW_H

#include "Dovrane.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct DeviceNotice {
    uint32_t eventType = 0;
    uint32_t deviceType = 0;
    uint32_t size = 0;
    std::string path;
};

class TestWindow {
public:
    TestWindow();
    TestWindow(const TestWindow &) = delete;
    TestWindow &operator=(const TestWindow &) = delete;

    // What to register with the library.
    DovraneNotifyWindow *Window() { return &m_window; }

    // Dispatches the watched descriptor whenever it is readable, until
    // `count` notices came in all, the watch ended or the time is up.
    void RunUntil(std::size_t count, std::chrono::milliseconds limit = std::chrono::milliseconds(2000));

    int watchedFd = -1;
    std::vector<int> unwatched;
    std::vector<DeviceNotice> notices;
    // Runs as each notice comes, to look at the system at that very moment.
    std::function<void(const DeviceNotice &)> onNotice;

private:
    DovraneNotifyWindow m_window{};
    void (*m_dispatch)(void *, int) = nullptr;
    void *m_dispatchContext = nullptr;
};

#endif

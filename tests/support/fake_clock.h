// A clock for tests whose time moves only by the waits asked of it: each poll
// runs for real, and when it ends with nothing ready the clock moves on by
// exactly its time-out. A test of a time limit then checks the time the code
// asked to wait, which a loaded machine cannot stretch.
#ifndef VELORIN_TESTS_SUPPORT_FAKE_CLOCK_H
#define VELORIN_TESTS_SUPPORT_FAKE_CLOCK_H

#include "posix_io.h"

#include <chrono>

class FakeClock final : public posix_io::Clock {
public:
    TimePoint Now() const override { return m_now; }

    int Poll(pollfd *fds, nfds_t count, int timeoutMs) override
    {
        const int ready = ::poll(fds, count, timeoutMs);
        if (ready == 0 && timeoutMs > 0) {
            m_now += std::chrono::milliseconds(timeoutMs);
        }
        return ready;
    }

    // How far the time has moved since the clock was made.
    std::chrono::milliseconds Elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(m_now - TimePoint());
    }

private:
    TimePoint m_now{};
};

#endif

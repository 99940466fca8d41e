// The clock waits on a pxsim connection run on where there is no posix_io
// (Windows): the steady clock, and a deadline on it.
#ifndef PXSIM_PROTOCOL_STEADY_WAIT_CLOCK_H
#define PXSIM_PROTOCOL_STEADY_WAIT_CLOCK_H

#include <chrono>

namespace pxsim {

class WaitClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    TimePoint Now() const { return std::chrono::steady_clock::now(); }
};

inline WaitClock &SystemWaitClock()
{
    static WaitClock clock;
    return clock;
}

// A point in time `wait` from now.
class WaitDeadline {
public:
    WaitDeadline(WaitClock &clock, std::chrono::milliseconds wait) : m_clock(clock), m_when(clock.Now() + wait) {}
    // Milliseconds left, rounded up so that a wait never ends before the
    // deadline; 0 once it passed.
    int RemainingMs() const
    {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_when - m_clock.Now()).count();
        return left > 0 ? static_cast<int>(left) : 0;
    }
    bool Passed() const { return RemainingMs() == 0; }
    WaitClock &On() const { return m_clock; }

private:
    WaitClock &m_clock;
    WaitClock::TimePoint m_when;
};

}  // namespace pxsim

#endif

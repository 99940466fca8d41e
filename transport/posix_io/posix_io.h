// Small POSIX I/O helpers: a descriptor that closes itself, a deadline on an
// injectable clock, and poll, read, write, recv and send with EINTR handled
// here once. Tests put in a clock whose time moves only when a wait runs out,
// so that no test waits on the wall clock.
#ifndef POSIX_IO_H
#define POSIX_IO_H

#include <chrono>
#include <cstddef>
#include <poll.h>
#include <sys/types.h>

namespace posix_io {

// Owns one descriptor and closes it when it goes (errno kept).
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(UniqueFd &&other) noexcept : m_fd(other.Release()) {}
    UniqueFd &operator=(UniqueFd &&other) noexcept;
    UniqueFd(const UniqueFd &) = delete;
    UniqueFd &operator=(const UniqueFd &) = delete;

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    // Gives the descriptor up without closing it.
    int Release();
    // Closes the descriptor held, then holds fd.
    void Reset(int fd = -1);

private:
    int m_fd = -1;
};

// Where time and waiting come from.
class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~Clock() = default;
    virtual TimePoint Now() const = 0;
    // poll(2) for at most timeoutMs (-1: no limit); EINTR reaches the caller.
    virtual int Poll(pollfd *fds, nfds_t count, int timeoutMs) = 0;
};

// The steady clock and the real poll.
Clock &SystemClock();

// A point in time `wait` from now, on a clock.
class Deadline {
public:
    Deadline(Clock &clock, std::chrono::milliseconds wait);
    // Milliseconds left, rounded up so that a wait never ends before the
    // deadline; 0 once it passed.
    int RemainingMs() const;
    bool Passed() const { return RemainingMs() == 0; }
    Clock &On() const { return m_clock; }

private:
    Clock &m_clock;
    Clock::TimePoint m_when;
};

// Waits until fd shows one of `events` (or an error or hang-up) or the
// deadline passes. Returns the revents, 0 when the deadline passed first, -1
// when poll failed (errno set).
short WaitFor(int fd, short events, const Deadline &deadline);

// Whether fd has one of `events` right now (never waits).
bool Ready(Clock &clock, int fd, short events);

// The system calls, retried while they are interrupted.
int PollRetrying(Clock &clock, pollfd *fds, nfds_t count, int timeoutMs);
ssize_t ReadRetrying(int fd, void *buffer, std::size_t count);
ssize_t WriteRetrying(int fd, const void *data, std::size_t count);
ssize_t RecvRetrying(int fd, void *buffer, std::size_t count, int flags);
ssize_t SendRetrying(int fd, const void *data, std::size_t count, int flags);

}  // namespace posix_io

#endif

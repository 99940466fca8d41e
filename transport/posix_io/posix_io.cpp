/*
 * Runs system calls so that an interrupting signal does not surface as an error. The poll, read,
 * write, recv and send wrappers each hand their call to one shared retry loop. WaitFor loops by
 * itself, because it has to work out the time left before every poll. It takes its clock from the
 * deadline, so that waiting and measuring use the same time.
 */
#include "posix_io.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace posix_io {

namespace {

class SteadyClock final : public Clock {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
    int Poll(pollfd *fds, nfds_t count, int timeoutMs) override { return ::poll(fds, count, timeoutMs); }
};

template <typename Call>
auto Retrying(Call call)
{
    // The call must report failure as a negative result with errno set; other errors and short
    // counts go back to the caller as they are.
    auto result = call();
    while (result < 0 && errno == EINTR) {
        result = call();
    }
    return result;
}

}  // namespace

UniqueFd &UniqueFd::operator=(UniqueFd &&other) noexcept
{
    if (this != &other) {
        Reset(other.Release());
    }
    return *this;
}

int UniqueFd::Release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

void UniqueFd::Reset(int fd)
{
    if (m_fd >= 0) {
        // Lets a caller still read the errno of a failed call after the descriptor was closed on
        // the way out.
        const int saved = errno;
        ::close(m_fd);
        errno = saved;
    }
    m_fd = fd;
}

Clock &SystemClock()
{
    static SteadyClock clock;
    return clock;
}

// A negative wait counts as zero, giving a deadline that has passed already.
Deadline::Deadline(Clock &clock, std::chrono::milliseconds wait)
    : m_clock(clock), m_when(clock.Now() + std::max(wait, std::chrono::milliseconds(0)))
{}

int Deadline::RemainingMs() const
{
    // With 0.3 ms left this gives 1; rounding down would give 0, which Passed takes as the end.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_when - m_clock.Now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

short WaitFor(int fd, short events, const Deadline &deadline)
{
    for (;;) {
        pollfd waiter{fd, events, 0};
        const int ready = deadline.On().Poll(&waiter, 1, deadline.RemainingMs());
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0) {
            return -1;
        }
        if (ready > 0 && waiter.revents != 0) {
            return waiter.revents;
        }
        if (deadline.Passed()) {
            return 0;
        }
    }
}

bool Ready(Clock &clock, int fd, short events)
{
    pollfd waiter{fd, events, 0};
    // poll also reports errors and hang-ups nobody asked for; the mask keeps those alone from
    // counting as ready.
    return PollRetrying(clock, &waiter, 1, 0) > 0 && (waiter.revents & events) != 0;
}

int PollRetrying(Clock &clock, pollfd *fds, nfds_t count, int timeoutMs)
{
    return Retrying([&] { return clock.Poll(fds, count, timeoutMs); });
}

ssize_t ReadRetrying(int fd, void *buffer, std::size_t count)
{
    return Retrying([&] { return ::read(fd, buffer, count); });
}

ssize_t WriteRetrying(int fd, const void *data, std::size_t count)
{
    return Retrying([&] { return ::write(fd, data, count); });
}

ssize_t RecvRetrying(int fd, void *buffer, std::size_t count, int flags)
{
    return Retrying([&] { return ::recv(fd, buffer, count, flags); });
}

ssize_t SendRetrying(int fd, const void *data, std::size_t count, int flags)
{
    return Retrying([&] { return ::send(fd, data, count, flags); });
}

}  // namespace posix_io

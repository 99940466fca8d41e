// The POSIX I/O helpers: a descriptor that closes itself, deadlines on an
// injected clock (rounded up, never ending early), and waits that survive
// interruptions.
#include "posix_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// A clock moved by hand; a poll that finds nothing ready moves it on by its
// whole time-out at once. The first `interruptions` polls fail with EINTR.
class ManualClock final : public posix_io::Clock {
public:
    TimePoint Now() const override { return now; }
    int Poll(pollfd *fds, nfds_t count, int timeoutMs) override
    {
        // Recorded before the interruption check, so polls that fail with EINTR are counted too.
        waits.push_back(timeoutMs);
        if (interruptions > 0) {
            --interruptions;
            errno = EINTR;
            return -1;
        }
        // The real poll gets a time-out of 0, so a test never sleeps; the requested time passes
        // only on the manual clock.
        const int ready = ::poll(fds, count, 0);
        if (ready == 0 && timeoutMs > 0) now += milliseconds(timeoutMs);
        return ready;
    }

    TimePoint now{};
    int interruptions = 0;
    std::vector<int> waits;
};

bool IsOpen(int fd)
{
    // F_GETFD changes nothing and fails on a closed descriptor.
    return ::fcntl(fd, F_GETFD) != -1;
}

struct Pipe {
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe()
    {
        // A test sets an end to -1 once it has closed it or handed it over. Closing the old number
        // again could hit an unrelated descriptor that has since reused it.
        for (int fd : fds)
            if (fd >= 0) ::close(fd);
    }
    int fds[2] = {-1, -1};
};

TEST(UniqueFd, ClosesWhatItHoldsAndKeepsErrno)
{
    Pipe pipe;
    const int fd = pipe.fds[0];
    pipe.fds[0] = -1;
    {
        posix_io::UniqueFd owned(fd);
        EXPECT_TRUE(owned.Valid());
        // Set while the descriptor is still held, so that the close at the end of this scope is
        // what could overwrite it.
        errno = EBUSY;
    }
    // This comes before IsOpen, whose failing fcntl sets errno itself.
    EXPECT_EQ(errno, EBUSY) << "closing leaves the caller's errno";
    EXPECT_FALSE(IsOpen(fd));
}

TEST(UniqueFd, ReleaseGivesUpAndMoveHandsOver)
{
    Pipe pipe;
    posix_io::UniqueFd first(pipe.fds[0]);
    posix_io::UniqueFd second(std::move(first));
    EXPECT_FALSE(first.Valid());
    EXPECT_EQ(second.Get(), pipe.fds[0]);
    // Release leaves the close to Pipe, which still has the number in its array; that is why this
    // end is not set to -1.
    EXPECT_EQ(second.Release(), pipe.fds[0]);
    EXPECT_FALSE(second.Valid());
    EXPECT_TRUE(IsOpen(pipe.fds[0])) << "a released descriptor stays open";

    posix_io::UniqueFd held(pipe.fds[1]);
    held.Reset();
    EXPECT_FALSE(IsOpen(pipe.fds[1]));
    pipe.fds[1] = -1;
}

struct DeadlineCase {
    int waitMs;
    microseconds elapsed;
    int remainingMs;
};

TEST(Deadline, RoundsWhatIsLeftUpAndNeverGoesBelowZero)
{
    // After 500 us of 100 ms, 99.5 ms remain and count as 100; after 99'001 us the last 999 us
    // count as 1. Rounding down would end a wait early or make poll spin with a time-out of 0.
    // Overrun and negative waits give 0.
    const DeadlineCase cases[] = {
        {100, microseconds(0), 100},     {100, microseconds(500), 100},   {100, microseconds(99'001), 1},
        {100, microseconds(100'000), 0}, {100, microseconds(250'000), 0}, {0, microseconds(0), 0},
        {-5, microseconds(0), 0},
    };
    for (const DeadlineCase &c : cases) {
        ManualClock clock;
        const posix_io::Deadline deadline(clock, milliseconds(c.waitMs));
        clock.now += c.elapsed;
        EXPECT_EQ(deadline.RemainingMs(), c.remainingMs) << c.waitMs << " ms after " << c.elapsed.count() << " us";
        EXPECT_EQ(deadline.Passed(), c.remainingMs == 0);
    }
}

TEST(WaitFor, WaitsTheWholeDeadlineWhenNothingComes)
{
    Pipe pipe;
    ManualClock clock;
    const posix_io::Deadline deadline(clock, milliseconds(150));
    EXPECT_EQ(posix_io::WaitFor(pipe.fds[0], POLLIN, deadline), 0);
    // A single poll for the whole time is expected, not a series of short ones.
    EXPECT_EQ(clock.waits, std::vector<int>{150});
    EXPECT_EQ(clock.now - ManualClock::TimePoint(), milliseconds(150));
}

TEST(WaitFor, ReturnsTheEventsOnceReadyAndSurvivesInterruptions)
{
    Pipe pipe;
    ASSERT_EQ(::write(pipe.fds[1], "x", 1), 1);
    ManualClock clock;
    clock.interruptions = 2;
    const posix_io::Deadline deadline(clock, milliseconds(150));
    EXPECT_EQ(posix_io::WaitFor(pipe.fds[0], POLLIN, deadline) & POLLIN, POLLIN);
    // The clock stands still during an interruption, so each retry again asks for the full 150 ms:
    // two interrupted polls and the one that succeeds.
    EXPECT_EQ(clock.waits, (std::vector<int>{150, 150, 150})) << "asked again after each EINTR";
    EXPECT_TRUE(posix_io::Ready(clock, pipe.fds[0], POLLIN));
    char byte = 0;
    EXPECT_EQ(posix_io::ReadRetrying(pipe.fds[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'x');
    EXPECT_FALSE(posix_io::Ready(clock, pipe.fds[0], POLLIN));
}

TEST(WaitFor, ReportsAHangUp)
{
    Pipe pipe;
    ::close(pipe.fds[1]);
    pipe.fds[1] = -1;
    ManualClock clock;
    const posix_io::Deadline deadline(clock, milliseconds(3000));
    // poll reports POLLHUP even though only POLLIN was asked for, so a closed writer ends the wait
    // at once.
    EXPECT_NE(posix_io::WaitFor(pipe.fds[0], POLLIN, deadline) & POLLHUP, 0);
    EXPECT_EQ(clock.now - ManualClock::TimePoint(), milliseconds(0)) << "no wait for a closed peer";
}

}  // namespace

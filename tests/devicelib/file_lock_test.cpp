// Advisory locks with a bounded wait: a second open of the same file is kept
// out until the first gives the lock up, waits exactly its deadline when it
// is not, and byte locks of one file keep out only the same byte. Taken in
// turn, a lock goes to a waiter before its holder takes it again.
#include "fake_clock.h"
#include "file_lock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

using posix_io::Deadline;
using posix_io::LockWait;
using posix_io::UniqueFd;
using std::chrono::milliseconds;

// A file in a fresh folder of the test's own, opened as often as asked.
class LockedFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/file_lock_test.XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        m_folder = folder;
        m_path = m_folder + "/lock";
    }
    void TearDown() override
    {
        ::unlink(m_path.c_str());
        ::rmdir(m_folder.c_str());
    }
    UniqueFd OpenAgain(int access = O_RDWR) const
    {
        return UniqueFd(::open(m_path.c_str(), access | O_CREAT | O_CLOEXEC, 0600));
    }

    FakeClock clock;

private:
    std::string m_folder;
    std::string m_path;
};

// One way to lock: the whole file, or one byte of it.
struct LockKind {
    const char *name;
    std::function<LockWait(int fd, const Deadline &)> lock;
    std::function<void(int fd)> unlock;
};

class EitherLock : public LockedFile, public ::testing::WithParamInterface<LockKind> {};

TEST_P(EitherLock, KeepsOtherOpensOutForExactlyTheWaitUntilGivenUp)
{
    const UniqueFd holder = OpenAgain();
    const UniqueFd waiter = OpenAgain();
    ASSERT_TRUE(holder.Valid() && waiter.Valid());
    ASSERT_EQ(GetParam().lock(holder.Get(), Deadline(clock, milliseconds(0))), LockWait::Taken);

    EXPECT_EQ(GetParam().lock(waiter.Get(), Deadline(clock, milliseconds(40))), LockWait::TimedOut);
    EXPECT_EQ(clock.Elapsed(), milliseconds(40)) << "the whole wait, and not a millisecond more";

    GetParam().unlock(holder.Get());
    EXPECT_EQ(GetParam().lock(waiter.Get(), Deadline(clock, milliseconds(40))), LockWait::Taken);
    EXPECT_EQ(clock.Elapsed(), milliseconds(40)) << "a free lock is taken without waiting";
}

TEST_P(EitherLock, GoesWithTheDescriptor)
{
    UniqueFd holder = OpenAgain();
    const UniqueFd waiter = OpenAgain();
    ASSERT_EQ(GetParam().lock(holder.Get(), Deadline(clock, milliseconds(0))), LockWait::Taken);
    holder.Reset();
    EXPECT_EQ(GetParam().lock(waiter.Get(), Deadline(clock, milliseconds(0))), LockWait::Taken);
}

TEST_P(EitherLock, FailsOnADescriptorThatIsNoFile)
{
    errno = 0;
    EXPECT_EQ(GetParam().lock(-1, Deadline(clock, milliseconds(40))), LockWait::Failed);
    EXPECT_EQ(errno, EBADF);
    EXPECT_EQ(clock.Elapsed(), milliseconds(0)) << "a lock that cannot be asked for is not waited for";
}

constexpr off_t kWaitMark = (off_t{1} << 32) + 7;

const LockKind kWholeFile{"whole_file", posix_io::LockWholeFile, posix_io::UnlockWholeFile};
const LockKind kByte{"byte", [](int fd, const Deadline &deadline) { return posix_io::LockByte(fd, 7, deadline); },
                     [](int fd) { posix_io::UnlockByte(fd, 7); }};
// A first take in turn: nobody to let go first.
const LockKind kWholeFileInTurn{"whole_file_in_turn",
                                [](int fd, const Deadline &deadline) {
                                    posix_io::LockTurns turns(kWaitMark);
                                    return turns.LockWholeFile(fd, deadline);
                                },
                                posix_io::UnlockWholeFile};
const LockKind kByteInTurn{"byte_in_turn",
                           [](int fd, const Deadline &deadline) {
                               posix_io::LockTurns turns(kWaitMark);
                               return turns.LockByte(fd, 7, deadline);
                           },
                           [](int fd) { posix_io::UnlockByte(fd, 7); }};

INSTANTIATE_TEST_SUITE_P(Locks, EitherLock, ::testing::Values(kWholeFile, kByte, kWholeFileInTurn, kByteInTurn),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LockedFile, ByteLocksKeepOutOnlyTheSameByte)
{
    const UniqueFd first = OpenAgain();
    const UniqueFd second = OpenAgain();
    ASSERT_EQ(posix_io::LockByte(first.Get(), 1, Deadline(clock, milliseconds(0))), LockWait::Taken);
    EXPECT_EQ(posix_io::LockByte(second.Get(), 2, Deadline(clock, milliseconds(0))), LockWait::Taken);
    EXPECT_EQ(posix_io::LockByte(second.Get(), 1, Deadline(clock, milliseconds(0))), LockWait::TimedOut);
}

// A clock whose every sleep between two tries lets the other side act first:
// what a waiter sees of a program that transfers back to back.
class SteppingClock final : public posix_io::Clock {
public:
    explicit SteppingClock(std::function<void()> betweenTries) : m_betweenTries(std::move(betweenTries)) {}
    TimePoint Now() const override { return m_clock.Now(); }
    int Poll(pollfd *fds, nfds_t count, int timeoutMs) override
    {
        m_betweenTries();
        return m_clock.Poll(fds, count, timeoutMs);
    }

private:
    std::function<void()> m_betweenTries;
    FakeClock m_clock;
};

// One open's lock taken in turn, through its own LockTurns.
struct TurnKind {
    const char *name;
    std::function<LockWait(posix_io::LockTurns &, int fd, const Deadline &)> lock;
    std::function<void(posix_io::LockTurns &, int fd)> unlock;
};

std::ostream &operator<<(std::ostream &os, const TurnKind &kind)
{
    return os << kind.name;
}

class LockInTurn : public LockedFile, public ::testing::WithParamInterface<TurnKind> {
protected:
    LockWait Lock(posix_io::LockTurns &turns, const UniqueFd &fd, const Deadline &deadline)
    {
        return GetParam().lock(turns, fd.Get(), deadline);
    }
    void Unlock(posix_io::LockTurns &turns, const UniqueFd &fd) { GetParam().unlock(turns, fd.Get()); }

    posix_io::LockTurns holderTurns{kWaitMark};
    posix_io::LockTurns waiterTurns{kWaitMark};
};

// The holder gives the lock back and asks for it again between every two of
// the waiter's tries. Without turns the holder wins every time and the waiter
// waits out its whole deadline; in turn the holder, having seen the waiter
// waiting, lets it go first, and the waiter's next try takes the lock.
TEST_P(LockInTurn, AWaiterGetsTheLockBeforeAHolderThatComesStraightBack)
{
    const UniqueFd holder = OpenAgain();
    const UniqueFd waiter = OpenAgain();
    ASSERT_EQ(Lock(holderTurns, holder, Deadline(clock, milliseconds(0))), LockWait::Taken);
    bool holding = true;
    int holderTurnsWhileWaiting = 0;
    SteppingClock backToBack([&] {
        if (holding) Unlock(holderTurns, holder);
        holding = Lock(holderTurns, holder, Deadline(clock, milliseconds(0))) == LockWait::Taken;
        holderTurnsWhileWaiting += holding ? 1 : 0;
    });

    EXPECT_EQ(Lock(waiterTurns, waiter, Deadline(backToBack, milliseconds(5000))), LockWait::Taken);
    EXPECT_EQ(holderTurnsWhileWaiting, 0) << "the holder came back and let the waiter go first";
    EXPECT_FALSE(holding);

    // The waiter's turn over, with nobody waiting, the holder takes the lock at once.
    Unlock(waiterTurns, waiter);
    EXPECT_EQ(Lock(holderTurns, holder, Deadline(clock, milliseconds(0))), LockWait::Taken);
}

TEST_P(LockInTurn, WithNobodyWaitingTheHolderTakesTheLockAgainAtOnce)
{
    const UniqueFd holder = OpenAgain();
    const UniqueFd waiter = OpenAgain();
    ASSERT_EQ(Lock(holderTurns, holder, Deadline(clock, milliseconds(0))), LockWait::Taken);
    // A waiter that gave up leaves no mark behind.
    EXPECT_EQ(Lock(waiterTurns, waiter, Deadline(clock, milliseconds(40))), LockWait::TimedOut);
    Unlock(holderTurns, holder);
    EXPECT_EQ(Lock(holderTurns, holder, Deadline(clock, milliseconds(0))), LockWait::Taken);
    EXPECT_EQ(clock.Elapsed(), milliseconds(40)) << "only the waiter waited";
}

// A waiter that never takes its turn (stopped, say) holds the holder back
// for the yield's limit at most, once per turn.
TEST_P(LockInTurn, AWaiterThatDoesNotComeHoldsTheHolderBackForTheYieldAtMost)
{
    const UniqueFd holder = OpenAgain();
    const UniqueFd stopped = OpenAgain();
    ASSERT_EQ(Lock(holderTurns, holder, Deadline(clock, milliseconds(0))), LockWait::Taken);
    struct flock mark {};
    mark.l_type = F_RDLCK;
    mark.l_whence = SEEK_SET;
    mark.l_start = kWaitMark;
    mark.l_len = 1;
    ASSERT_EQ(::fcntl(stopped.Get(), F_OFD_SETLK, &mark), 0);

    Unlock(holderTurns, holder);
    EXPECT_EQ(Lock(holderTurns, holder, Deadline(clock, milliseconds(5000))), LockWait::Taken);
    EXPECT_EQ(clock.Elapsed(), milliseconds(posix_io::LockTurns::kMaxYieldMs));
}

INSTANTIATE_TEST_SUITE_P(
    Locks, LockInTurn,
    ::testing::Values(TurnKind{"whole_file",
                               [](posix_io::LockTurns &turns, int fd, const Deadline &deadline) {
                                   return turns.LockWholeFile(fd, deadline);
                               },
                               [](posix_io::LockTurns &turns, int fd) { turns.UnlockWholeFile(fd); }},
                      TurnKind{"byte",
                               [](posix_io::LockTurns &turns, int fd, const Deadline &deadline) {
                                   return turns.LockByte(fd, 7, deadline);
                               },
                               [](posix_io::LockTurns &turns, int fd) { turns.UnlockByte(fd, 7); }}),
    [](const auto &info) { return std::string(info.param.name); });

// Where the wait mark cannot be set (a byte lock for reading needs the file
// open for reading, a whole-file lock does not), the lock is waited for as before.
TEST_F(LockedFile, WithoutAWaitMarkTheWholeFileLockIsStillTaken)
{
    const UniqueFd writeOnly = OpenAgain(O_WRONLY);
    const UniqueFd other = OpenAgain();
    ASSERT_TRUE(writeOnly.Valid());
    posix_io::LockTurns turns(kWaitMark);
    EXPECT_EQ(turns.LockWholeFile(writeOnly.Get(), Deadline(clock, milliseconds(0))), LockWait::Taken);
    EXPECT_EQ(posix_io::LockWholeFile(other.Get(), Deadline(clock, milliseconds(0))), LockWait::TimedOut);
}

}  // namespace

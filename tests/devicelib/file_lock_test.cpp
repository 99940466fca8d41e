// Advisory locks with a bounded wait: a second open of the same file is kept
// out until the first gives the lock up, waits exactly its deadline when it
// is not, and byte locks of one file keep out only the same byte.
#include "fake_clock.h"
#include "file_lock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <functional>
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
    UniqueFd OpenAgain() const { return UniqueFd(::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)); }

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

INSTANTIATE_TEST_SUITE_P(Locks, EitherLock,
                         ::testing::Values(LockKind{"whole_file", posix_io::LockWholeFile, posix_io::UnlockWholeFile},
                                           LockKind{"byte",
                                                    [](int fd, const Deadline &deadline) {
                                                        return posix_io::LockByte(fd, 7, deadline);
                                                    },
                                                    [](int fd) { posix_io::UnlockByte(fd, 7); }}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LockedFile, ByteLocksKeepOutOnlyTheSameByte)
{
    const UniqueFd first = OpenAgain();
    const UniqueFd second = OpenAgain();
    ASSERT_EQ(posix_io::LockByte(first.Get(), 1, Deadline(clock, milliseconds(0))), LockWait::Taken);
    EXPECT_EQ(posix_io::LockByte(second.Get(), 2, Deadline(clock, milliseconds(0))), LockWait::Taken);
    EXPECT_EQ(posix_io::LockByte(second.Get(), 1, Deadline(clock, milliseconds(0))), LockWait::TimedOut);
}

}  // namespace

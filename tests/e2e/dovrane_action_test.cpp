// The two exports that hold the remote for an action, through Dovrane.dll
// against pxsim: while held, the remote's transfer lock stays taken for other
// programs and this one's transfers still go through; the end or a close
// gives it back; with no remote open nothing is held.
#include "e2e_fixture.h"
#include "file_lock.h"
#include "sim_transfer_lock.h"

#include <fcntl.h>

namespace {

using posix_io::LockWait;

// Another program's view of the remote's transfer lock.
class OtherProgram {
public:
    OtherProgram(const PxsimServer &sim, const std::string &id)
        : m_file(::open(dovrane::sim::LockFilePath(sim.ParsedEndpoint()).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)),
          m_byte(std::stol(id))
    {}
    // Whether it could take its turn now (and gives it back at once).
    bool CouldTakeATurn() const
    {
        const LockWait wait = posix_io::LockByte(
            m_file.Get(), m_byte, posix_io::Deadline(posix_io::SystemClock(), std::chrono::milliseconds(0)));
        if (wait == LockWait::Taken) posix_io::UnlockByte(m_file.Get(), m_byte);
        return wait == LockWait::Taken;
    }

private:
    posix_io::UniqueFd m_file;
    off_t m_byte;
};

TEST_P(DovraneE2ETest, AnActionHoldsTheRemoteUntilItEndsOrTheRemoteCloses)
{
    const std::string id = sim->Plug("px10");
    ASSERT_TRUE(dovrane->BeginKeyDataAction && dovrane->EndKeyDataAction) << "the library offers the hold";
    EXPECT_EQ(dovrane->BeginKeyDataAction(), 0) << "nothing open, nothing held";
    OpenFirst(0);
    const OtherProgram other(*sim, id);
    ASSERT_TRUE(other.CouldTakeATurn());

    ASSERT_EQ(dovrane->BeginKeyDataAction(), 1);
    EXPECT_FALSE(other.CouldTakeATurn());
    const KeyBlock custom = BlockFromHex(kCustomBlock);
    EXPECT_EQ(dovrane->WriteKeyData(custom.data()), 1);
    KeyBlock readBack{};
    EXPECT_EQ(dovrane->ReadKeyData(readBack.data()), 1);
    EXPECT_EQ(readBack, custom);
    EXPECT_FALSE(other.CouldTakeATurn()) << "still held between the transfers";
    dovrane->EndKeyDataAction();
    EXPECT_TRUE(other.CouldTakeATurn());

    ASSERT_EQ(dovrane->BeginKeyDataAction(), 1);
    dovrane->CloseDevice();
    EXPECT_TRUE(other.CouldTakeATurn()) << "closing the remote gives it back";
    EXPECT_EQ(sim->Keys(id), kCustomBlock);
}

}  // namespace

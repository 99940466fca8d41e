// DOVRANE_LOG: with events on, a line for each request and answer (in hex),
// each failure cause and each enumeration; with events off only the notes the
// user must see (a hint after a refused open).
#include "key_data_frames.h"
#include "library_fixture.h"

#include <array>
#include <cstdio>

namespace dovrane::testing {
namespace {

// A log file of the test's own, read back whole.
class LogFile {
public:
    LogFile() : m_file(std::tmpfile()) {}
    ~LogFile()
    {
        // std::tmpfile returns null when it cannot create a file, and std::fclose must not be
        // given null.
        if (m_file != nullptr) {
            std::fclose(m_file);
        }
    }
    // A copy would hold the same stream, and both destructors would close it.
    LogFile(const LogFile &) = delete;
    LogFile &operator=(const LogFile &) = delete;

    std::FILE *File() const { return m_file; }
    std::string Text() const
    {
        // The log writes through this same stream. C requires a flush or a reposition between
        // writing and reading, and the rewind also moves back to the first line.
        std::fflush(m_file);
        std::rewind(m_file);
        std::string text;
        char chunk[512];
        std::size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, m_file)) > 0) {
            text.append(chunk, n);
        }
        return text;
    }

private:
    std::FILE *m_file;
};

class Logging : public ::testing::TestWithParam<bool> {
protected:
    // Lists and opens a PX-10, fetches once with an answer, once without.
    void RunAFewCalls()
    {
        bus.Add(RemoteInterface(0, "/dev/px10"));
        ASSERT_EQ(library.EnumDevice(0), 1);
        ASSERT_EQ(library.OpenDevice(0, 0), 1);
        // An all-zero block keeps the expected hex short to write: its answer ends in the CRC
        // bytes 0F 7D.
        std::array<uint8_t, 16> block{};
        const Report answer = BuildAnswer(block.data());
        bus.Remote("/dev/px10").AnswerNext(Bytes(answer.begin(), answer.end()));
        ASSERT_EQ(library.ReadKeyData(block.data()), 1);
        // Nothing was queued for this second fetch, so it runs into the time-out and produces the
        // failure line.
        ASSERT_EQ(library.ReadKeyData(block.data()), 0);
    }

    // Members are built in this order and destroyed in reverse, so the stream is open before the
    // library gets it and closes only after the library is gone.
    LogFile log;
    FakeHidBus bus;
    Library library{bus, Log(GetParam(), log.File())};
};

TEST_P(Logging, EventsAreWrittenOnlyWhenOn)
{
    RunAFewCalls();
    const std::string text = log.Text();
    if (!GetParam()) {
        // The second fetch failed, yet its cause is not written either: with events off a failed
        // exchange leaves no trace.
        EXPECT_EQ(text, "");
        return;
    }
    const std::string request = "00 1B 02 00 00 10 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    // Read by position: report ID, 16 zero block bytes, 1B 00 FA at 17 to 19, three unused bytes,
    // then the CRC low byte first.
    const std::string answer = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 1B 00 FA 00 00 00 0F 7D";
    const std::string expected = "Dovrane: model 0: 1 listed /dev/px10\n"
                                 "Dovrane: opened /dev/px10 as model 0\n"
                                 "Dovrane: request " +
                                 request +
                                 "\n"
                                 "Dovrane: answer " +
                                 answer +
                                 "\n"
                                 "Dovrane: request " +
                                 request +
                                 "\n"
                                 "Dovrane: failed: no answer within 3 s\n";
    EXPECT_EQ(text, expected);
}

TEST_P(Logging, TheHintAfterARefusedOpenIsWrittenEitherWay)
{
    FakeInterface iface = RemoteInterface(0, "/dev/locked");
    // The interface can still be listed; only opening it for transfers is refused.
    iface.ioOpenErrno = EACCES;
    bus.Add(iface);
    bus.openFailureHint = "Dovrane: ask for access to /dev/locked";
    ASSERT_EQ(library.EnumDevice(0), 1);
    // Clearing the error first makes sure that the value found below was set by OpenDevice.
    SetPlatformLastError(0);
    EXPECT_EQ(library.OpenDevice(0, 0), 0);
    // Checked before the log is read back, because the stdio calls in Text may change errno
    // themselves.
    EXPECT_EQ(CaptureLastError(), EACCES) << "writing the hint leaves the open's error";
    const std::string text = log.Text();
    EXPECT_NE(text.find("Dovrane: ask for access to /dev/locked (error " + std::to_string(EACCES) + ")\n"),
              std::string::npos)
        << text;
    // The hint appears for both parameters, but the failure cause is an event and follows the
    // switch.
    EXPECT_EQ(text.find("failed: the remote could not be opened") != std::string::npos, GetParam()) << text;
}

TEST_P(Logging, ABusyRemoteIsTheCauseAndNoRequestGoesOut)
{
    bus.Add(RemoteInterface(0, "/dev/px10"));
    ASSERT_EQ(library.EnumDevice(0), 1);
    ASSERT_EQ(library.OpenDevice(0, 0), 1);
    bus.Remote("/dev/px10").lockResult = TransferLockResult::Busy;
    std::array<uint8_t, 16> block{};
    ASSERT_EQ(library.WriteKeyData(block.data()), 0);
    const std::string text = log.Text();
    EXPECT_EQ(text.find("Dovrane: failed: the remote is busy with another program\n") != std::string::npos, GetParam())
        << text;
    // The lock comes before the request is logged, so even with events on a busy remote leaves
    // only the cause.
    EXPECT_EQ(text.find("request"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(EventsOnAndOff, Logging, ::testing::Bool());

}  // namespace
}  // namespace dovrane::testing

// DOVRANE_LOG=1 against pxsim: Dovrane.dll, loaded by file name, writes each
// request and answer to standard error in hex, byte for byte what went over
// the wire; without it the library says nothing.
#include "e2e_fixture.h"

#include <cstdio>
#include <unistd.h>

namespace {

// Sends standard error to a file until Finish, which gives back what was written.
class StderrCapture {
public:
    StderrCapture() : m_file(std::tmpfile())
    {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        if (m_file != nullptr) dup2(fileno(m_file), STDERR_FILENO);
    }
    ~StderrCapture() { Finish(); }
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    std::string Finish()
    {
        if (m_saved < 0) return m_text;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
        if (m_file == nullptr) return m_text;
        std::rewind(m_file);
        char chunk[1024];
        std::size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, m_file)) > 0)
            m_text.append(chunk, n);
        std::fclose(m_file);
        m_file = nullptr;
        return m_text;
    }

private:
    std::FILE *m_file;
    int m_saved = -1;
    std::string m_text;
};

// The PX-10's factory block fetched: the request, and pxsim's answer with
// the block, the acknowledgement and the CRC low byte first.
constexpr const char *kFetchRequest = "00 1B 02 00 00 10 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
constexpr const char *kFactoryAnswer = "00 00 00 4E 00 3E 00 05 00 4B 00 51 00 52 00 00 00 1B 00 FA 00 00 00 19 78";

// Lists, opens and fetches from a fresh Dovrane.dll with DOVRANE_LOG set to
// `log` (unset when null); returns what it wrote to standard error.
std::string FetchOnceWithLog(PxsimServer &sim, const char *log)
{
    setenv("DOVRANE_SIM", sim.SocketPath().c_str(), 1);
    if (log != nullptr) setenv("DOVRANE_LOG", log, 1);
    StderrCapture capture;
    {
        DovraneLibrary dovrane;
        EXPECT_TRUE(dovrane.Loaded()) << dovrane.LoadError();
        if (dovrane.Loaded()) {
            EXPECT_EQ(dovrane.EnumDevice(0), 1);
            EXPECT_EQ(dovrane.OpenDevice(0, 0), 1);
            KeyBlock block{};
            EXPECT_EQ(dovrane.ReadKeyData(block.data()), 1);
            EXPECT_EQ(Hex(block), kPx10Factory);
        }
    }
    const std::string text = capture.Finish();
    unsetenv("DOVRANE_LOG");
    unsetenv("DOVRANE_SIM");
    return text;
}

TEST(DovraneLog, PrintsTheRequestAndAnswerBytesOfAFetch)
{
    PxsimServer sim;
    const std::string id = sim.Plug("px10");
    const std::string text = FetchOnceWithLog(sim, "1");
    EXPECT_NE(text.find("Dovrane: model 0: 1 listed " + PxsimServer::DevicePath(id) + "\n"), std::string::npos) << text;
    const std::string exchange =
        std::string("Dovrane: request ") + kFetchRequest + "\nDovrane: answer " + kFactoryAnswer + "\n";
    EXPECT_NE(text.find(exchange), std::string::npos) << text;
    // What the log says went out is what the remote received.
    EXPECT_EQ(sim.Log(id), std::vector<std::string>{kFetchRequest});
}

TEST(DovraneLog, SaysNothingUnlessAskedTo)
{
    PxsimServer sim;
    sim.Plug("px10");
    for (const char *setting : {static_cast<const char *>(nullptr), "0"}) {
        EXPECT_EQ(FetchOnceWithLog(sim, setting), "") << (setting ? setting : "unset");
    }
}

// A DOVRANE_SIM the library cannot use is named on standard error whatever
// DOVRANE_LOG says (the user set it on purpose), and the library then sees no
// remote at all rather than connecting anywhere else.
TEST(DovraneLog, NamesADovraneSimItCannotUse)
{
    const char *malformed = "is not a TCP endpoint of pxsim (expected tcp:127.0.0.1:PORT with PORT 1-65535)";
    const char *elsewhere = "is not a loopback address; pxsim listens on 127.0.0.1 only";
    const struct {
        const char *value;
        const char *problem;
    } cases[] = {
        {"tcp:127.0.0.1", malformed},
        {"tcp:127.0.0.1:0", malformed},
        {"tcp:localhost:5000", malformed},
        {"tcp:192.168.1.5:5000", elsewhere},
    };
    for (const auto &c : cases) {
        setenv("DOVRANE_SIM", c.value, 1);
        StderrCapture capture;
        {
            DovraneLibrary dovrane;
            ASSERT_TRUE(dovrane.Loaded()) << dovrane.LoadError();
            EXPECT_EQ(dovrane.EnumDevice(0), 0) << c.value;
            EXPECT_EQ(dovrane.EnumDevice(1), 0) << c.value;
            EXPECT_EQ(dovrane.OpenDevice(0, 0), 0) << c.value;
        }
        const std::string text = capture.Finish();
        unsetenv("DOVRANE_SIM");
        EXPECT_EQ(text, std::string("Dovrane: DOVRANE_SIM: ") + c.value + " " + c.problem +
                            "; no simulated remote is used\n");
    }
}

}  // namespace

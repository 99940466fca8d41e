// The pxsim command line: errors, IDs, formats and the state file, run as the
// real program against a server of the test's own.
#include "command_line.h"
#include "pxsim_server.h"
#include "raw_client.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace {

// Checks the pxsim command line by what a caller sees: exit status, standard output and standard
// error. Bad arguments go straight to RunCommandLine in the test process, while most other tests
// give commands to a PxsimServer object, which also starts, stops and restarts the server under
// test. Status 2 stands for a usage error and status 1 for a command that was understood but
// failed. The tests that take a transport run once over the Unix socket and once over TCP, each
// with a fresh server, so expected IDs can be written as fixed numbers starting at 1.
constexpr const char *kPx10Factory = "00004E003E0005004B00510052000000";
// The same byte values as the PX-10 block in another order, so a mix-up of the two models shows in
// a comparison.
constexpr const char *kPx20Factory = "00004B004E0005003E00520051000000";

// A file that cannot be opened gives an empty string rather than an error, so callers compare the
// content and see a missing file as a mismatch.
std::string ReadFile(const std::string &path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Rows are filled by position, so the order of the fields matters to every table below.
struct CliErrorCase {
    std::vector<std::string> args;
    int status;
    std::string message;  // part of what pxsim writes on stderr
};

// GoogleTest finds this function through the argument's type, so it has to stay in the same
// namespace as CliErrorCase. It makes a failing case show its arguments.
void PrintTo(const CliErrorCase &c, std::ostream *out)
{
    for (const std::string &arg : c.args)
        *out << arg << ' ';
}

class PxsimCliUsageTest : public ::testing::TestWithParam<CliErrorCase> {};

// Usage errors are found before any server is asked.
TEST_P(PxsimCliUsageTest, RejectsBadArgumentsWithUsage)
{
    const CliErrorCase &c = GetParam();
    // The socket path cannot exist, so a case that slipped past the argument check would fail to
    // connect and not show the expected usage error. The option comes before the case's own words;
    // the empty case therefore leaves a command line with an option and no command.
    std::vector<std::string> args{"--socket", "/nonexistent/pxsim-test.sock"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::ostringstream out, err;
    EXPECT_EQ(pxsim::RunCommandLine(args, out, err), c.status);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("usage: pxsim"), std::string::npos);
    EXPECT_EQ(out.str(), "");
}

// Several rows sit just past a limit: interface 256 is one above the largest byte, port 65536 one
// above the largest 16-bit number, and the key block ending in G has the right 32 characters but
// one that is not a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Arguments, PxsimCliUsageTest,
    ::testing::Values(CliErrorCase{{}, 2, "no command"}, CliErrorCase{{"frobnicate"}, 2, "unknown command frobnicate"},
                      CliErrorCase{{"plug"}, 2, "plug needs"}, CliErrorCase{{"plug", "px30"}, 2, "plug takes"},
                      CliErrorCase{{"plug", "--vendor", "XYZ", "--product", "3013"}, 2, "bad vendor ID XYZ"},
                      CliErrorCase{{"plug", "--vendor", "0EF5"}, 2, "both --vendor and --product"},
                      CliErrorCase{{"plug", "--vendor", "0EF5", "--product", "3013", "--interface", "256"},
                                   2,
                                   "bad interface number 256"},
                      CliErrorCase{{"unplug"}, 2, "unplug takes"}, CliErrorCase{{"unplug", "0"}, 2, "unplug takes"},
                      CliErrorCase{{"keys", "1", "00FF"}, 2, "32 hex digits"},
                      CliErrorCase{{"keys", "1", "00004E003E0005004B0051005200000G"}, 2, "32 hex digits"},
                      CliErrorCase{{"keys", "one"}, 2, "keys takes"}, CliErrorCase{{"fault", "1"}, 2, "fault takes"},
                      CliErrorCase{{"log"}, 2, "log takes"}, CliErrorCase{{"list", "all"}, 2, "list takes"},
                      CliErrorCase{{"serve", "--verbose"}, 2, "serve takes"},
                      CliErrorCase{{"serve", "--tcp"}, 2, "serve takes"},
                      CliErrorCase{{"serve", "--tcp", "65536"}, 2, "bad TCP port 65536"},
                      CliErrorCase{{"serve", "--tcp", "http"}, 2, "bad TCP port http"}));

// An endpoint pxsim cannot use is a usage error, found before anything is
// connected or served.
TEST(PxsimCliTest, RefusesEndpointsItCannotUse)
{
    // Each row starts with --socket and its endpoint, which lets the loop name the endpoint as
    // args[1] on failure. The third endpoint is well formed, and is refused only because the
    // command is serve.
    const std::vector<CliErrorCase> cases{
        {{"--socket", "tcp:10.0.0.1:5000", "list"}, 2, "not a loopback address; pxsim listens on 127.0.0.1 only"},
        {{"--socket", "tcp:127.0.0.1:99999", "plug", "px10"}, 2, "is not a TCP endpoint of pxsim"},
        {{"--socket", "tcp:127.0.0.1:5000", "serve"}, 2, "serve listens on a socket path"},
    };
    for (const CliErrorCase &c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(pxsim::RunCommandLine(c.args, out, err), c.status) << c.args[1];
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

TEST(PxsimCliTest, SocketOptionWithoutPathIsUsageError)
{
    std::ostringstream out, err;
    // The option stands after the command and ends the line, so there is no word left to take as
    // its path.
    EXPECT_EQ(pxsim::RunCommandLine({"list", "--socket"}, out, err), 2);
    EXPECT_NE(err.str().find("--socket needs a path"), std::string::npos);
}

class PxsimCliNoServerTest : public ::testing::TestWithParam<std::tuple<PxsimTransport, std::vector<std::string>>> {};

// Every client command fails clearly, naming the socket or port, when nothing answers.
TEST_P(PxsimCliNoServerTest, FailsWithClearMessage)
{
    // Starting a server and stopping it again yields an endpoint that was real a moment ago and is
    // now dead. The stop must succeed, or the commands below could still get an answer.
    PxsimServer sim(std::get<0>(GetParam()));
    ASSERT_EQ(sim.Stop(), 0);
    PxsimServer::Result result = sim.Run(std::get<1>(GetParam()));
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("no pxsim server answers on " + sim.Endpoint()), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
}

// Combine pairs both transports with each of the six commands, giving twelve tests.
INSTANTIATE_TEST_SUITE_P(Commands, PxsimCliNoServerTest,
                         ::testing::Combine(::testing::Values(PxsimTransport::UnixSocket, PxsimTransport::Tcp),
                                            ::testing::Values(std::vector<std::string>{"list"},
                                                              std::vector<std::string>{"plug", "px10"},
                                                              std::vector<std::string>{"unplug", "all"},
                                                              std::vector<std::string>{"keys", "1"},
                                                              std::vector<std::string>{"fault", "1", "silent"},
                                                              std::vector<std::string>{"log", "1"})));

// Each command-line test runs against a server reached over the Unix socket
// and against one reached over loopback TCP.
class PxsimCliServerTest : public ::testing::TestWithParam<PxsimTransport> {
protected:
    // GoogleTest builds a new fixture for each test and sets the parameter before that, so
    // GetParam() is valid in this initializer.
    PxsimServer sim{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Transports, PxsimCliServerTest,
                         ::testing::Values(PxsimTransport::UnixSocket, PxsimTransport::Tcp),
                         [](const auto &info) { return std::string(TransportName(info.param)); });

// Without --socket the client takes DOVRANE_SIM.
TEST_P(PxsimCliServerTest, FindsServerThroughEnvironment)
{
    const char *before = std::getenv("DOVRANE_SIM");
    // Copied at once, because setenv may invalidate the pointer getenv returned. Afterwards the
    // pointer serves only to tell an unset variable from an empty one.
    std::string saved = before != nullptr ? before : "";
    setenv("DOVRANE_SIM", sim.Endpoint().c_str(), 1);
    std::ostringstream out, err;
    int status = pxsim::RunCommandLine({"plug", "px20"}, out, err);
    // The environment belongs to the whole test process, so it is put back before the results are
    // checked, and a variable that was unset is removed rather than left empty.
    if (before != nullptr) {
        setenv("DOVRANE_SIM", saved.c_str(), 1);
    } else {
        unsetenv("DOVRANE_SIM");
    }
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(out.str(), "1\n");
    // Asking the server itself shows that the plug reached this one and not another.
    EXPECT_EQ(sim.List().size(), 1u);
}

TEST_P(PxsimCliServerTest, ServerErrorsFailWithItsMessage)
{
    // The table relies on this order: the px10 becomes device 1 and the mouse, which has no key
    // data, device 2. No device 9 exists.
    sim.Plug("px10");
    sim.Plug("mouse");
    const std::vector<CliErrorCase> cases{
        {{"keys", "9"}, 1, "no such device 9"},
        {{"keys", "2"}, 1, "device 2 holds no key data"},
        {{"keys", "2", kPx10Factory}, 1, "device 2 holds no key data"},
        {{"fault", "1", "late=60001"}, 1, "unknown fault late=60001"},
        {{"fault", "1", "loud"}, 1, "unknown fault loud"},
        {{"fault", "9", "none"}, 1, "no such device 9"},
        {{"unplug", "9"}, 1, "no such device 9"},
        {{"log", "9"}, 1, "no such device 9"},
    };
    for (const CliErrorCase &c : cases) {
        PxsimServer::Result result = sim.Run(c.args);
        EXPECT_EQ(result.status, c.status) << c.args[0] << " " << c.args[1];
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    // None of the refused commands may have touched the remote's block.
    EXPECT_EQ(sim.Keys("1"), kPx10Factory);
}

// IDs count up from 1 and are never handed out twice, not even after a restart.
TEST_P(PxsimCliServerTest, IdsAreNeverReused)
{
    EXPECT_EQ(sim.Plug("px10"), "1");
    EXPECT_EQ(sim.Plug("px20"), "2");
    sim.Unplug("2");
    // ID 2 is free again by now, yet the next device gets 3.
    EXPECT_EQ(sim.Plug("px20"), "3");
    sim.Unplug("all");
    EXPECT_TRUE(sim.List().empty());
    EXPECT_EQ(sim.Plug("mouse"), "4");
    ASSERT_EQ(sim.Stop(), 0);
    sim.Restart();
    EXPECT_EQ(sim.Plug("px10"), "5");
}

TEST_P(PxsimCliServerTest, ListShowsIdentityFaultAndPath)
{
    sim.Plug("px10");
    sim.Plug("px20");
    sim.Plug("mouse");
    // Lower case and a 0x prefix are accepted on input; the list shows the same IDs as 0EF5 and
    // 3013.
    sim.PlugInterface("0ef5", "0x3013", 0);
    sim.PlugInterface("0EF5", "3014", 1, false);
    sim.PlugInterface("1234", "ABCD", -1);
    sim.SetFault("2", "late=250");
    // The fields are ID, vendor, product, interface, the caps flag, fault and path. Only device 5
    // was plugged with the flag off, hence its 0.
    const std::vector<std::string> expected{
        "1 0EF5 3013 1 1 none pxsim:1/", "2 0EF5 3014 1 1 late=250 pxsim:2/", "3 046D C077 0 1 none pxsim:3/",
        "4 0EF5 3013 0 1 none pxsim:4/", "5 0EF5 3014 1 0 none pxsim:5/",     "6 1234 ABCD -1 1 none pxsim:6/",
    };
    EXPECT_EQ(sim.List(), expected);
}

TEST_P(PxsimCliServerTest, KeysStartAsFactoryBlockAndCanBeSet)
{
    std::string px10 = sim.Plug("px10");
    std::string px20 = sim.Plug("px20");
    // Plugged by numbers, but with the vendor, product and interface of a px10, so it starts with
    // the same factory block.
    std::string handMade = sim.PlugInterface("0EF5", "3013", 1);
    EXPECT_EQ(sim.Keys(px10), kPx10Factory);
    EXPECT_EQ(sim.Keys(px20), kPx20Factory);
    EXPECT_EQ(sim.Keys(handMade), kPx10Factory);
    // The lower-case f in this block comes back as F, since keys are printed in upper case.
    sim.SetKeys(px20, "000106000745010008000904f0280000");
    EXPECT_EQ(sim.Keys(px20), "000106000745010008000904F0280000");
    EXPECT_EQ(sim.Keys(px10), kPx10Factory);
}

// A remote keeps its keys across a restart; faults are not kept.
TEST_P(PxsimCliServerTest, StateSurvivesRestart)
{
    std::string px10 = sim.Plug("px10");
    std::string mouse = sim.Plug("mouse");
    std::string px20 = sim.Plug("px20");
    sim.SetKeys(px20, "000106000745010008000904F0280000");
    sim.SetFault(px10, "silent");
    EXPECT_EQ(sim.Stop(), 0);
    sim.Restart();
    EXPECT_EQ(sim.Keys(px20), "000106000745010008000904F0280000");
    EXPECT_EQ(sim.Keys(px10), kPx10Factory);
    // Device 1 was set to silent before the stop and is listed with none after it, while IDs and
    // identities are unchanged.
    const std::vector<std::string> expected{"1 0EF5 3013 1 1 none pxsim:1/", "2 046D C077 0 1 none pxsim:2/",
                                            "3 0EF5 3014 1 1 none pxsim:3/"};
    EXPECT_EQ(sim.List(), expected);
}

// The state file is written as soon as something changes, not only at exit.
TEST_P(PxsimCliServerTest, StateIsSavedWhenItChanges)
{
    std::string px10 = sim.Plug("px10");
    sim.SetKeys(px10, "00010600000000000000000000000000");
    // The server is still running here, so the content cannot come from a save at shutdown.
    std::string state = ReadFile(sim.StatePath());
    EXPECT_NE(state.find("device 1 0EF5 3013 1 1 00010600000000000000000000000000"), std::string::npos) << state;
    EXPECT_NE(state.find("next-id 2"), std::string::npos) << state;
}

// A damaged state file is neither used nor overwritten.
TEST_P(PxsimCliServerTest, RefusesDamagedStateFile)
{
    sim.Plug("px10");
    ASSERT_EQ(sim.Stop(), 0);
    // In order: no header, a key block of 8 digits instead of 32, a next-id of 1 although device 1
    // already exists, and no next-id line at all.
    const std::vector<std::string> damaged{
        "garbage\n",
        "pxsim-state 1\nnext-id 2\ndevice 1 0EF5 3013 1 1 00004E00\n",
        "pxsim-state 1\nnext-id 1\ndevice 1 0EF5 3013 1 1 00004E003E0005004B00510052000000\n",
        "pxsim-state 1\ndevice 1 0EF5 3013 1 1 00004E003E0005004B00510052000000\n",
    };
    for (const std::string &content : damaged) {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the restart reads it.
        std::ofstream(sim.StatePath(), std::ios::trunc) << content;
        EXPECT_THROW(sim.Restart(), std::runtime_error) << content;
        EXPECT_EQ(ReadFile(sim.StatePath()), content);
    }
    EXPECT_NE(sim.ServerOutput().find("is damaged"), std::string::npos);
}

TEST_P(PxsimCliServerTest, RefusesStateFileItCannotWrite)
{
    // The socket path is a different one, so the start fails because of the state file's missing
    // folder and not because the first server holds the socket.
    PxsimServer::Result result =
        sim.Run({"serve", "--socket", sim.Folder() + "/other.sock", "--state", sim.Folder() + "/missing/state"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("cannot write the state file " + sim.Folder() + "/missing/state"), std::string::npos)
        << result.err;
}

TEST_P(PxsimCliServerTest, LogPrintsEveryReportAsSpacedHex)
{
    std::string px10 = sim.Plug("px10");
    EXPECT_TRUE(sim.Log(px10).empty());
    RawClient channel(sim.SocketPath());
    ASSERT_TRUE(channel.Send("open " + px10 + "\n"));
    ASSERT_EQ(channel.ReadLine(), "ok");
    const std::string fetch = "00 1B 02 00 00 10 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    const std::string store = "00 1B 01 00 00 10 10 7D 0F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    // The second report is sent in lower case without spaces, yet the log must show it in the same
    // spaced upper-case form as the first. Its 7 + 2 + 16 bytes make the 25 of store.
    ASSERT_TRUE(channel.Send("out " + fetch + "\nout 001b0100001010" + "7d0f" + std::string(32, '0') + "\n"));
    // Waiting for both answers makes sure both reports have been handled before the log is
    // requested over another connection.
    ASSERT_TRUE(channel.ReadLine().has_value());
    ASSERT_TRUE(channel.ReadLine().has_value());
    EXPECT_EQ(sim.Log(px10), (std::vector<std::string>{fetch, store}));
}

}  // namespace

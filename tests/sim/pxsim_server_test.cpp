// pxsim's server over its socket: the remote's answers, faults, hot-plug
// events, malformed messages, several clients, start-up and shutdown.
#include "crc16.h"
#include "pxsim_server.h"
#include "raw_client.h"
#include "sim_protocol.h"
#include "stream_socket.h"
#include "../support/remote_test_values.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<uint8_t>;

constexpr const char *kPx10Factory = "00004E003E0005004B00510052000000";

Bytes FetchRequest()
{
    Bytes request(25, 0);
    request[1] = 0x1B;
    request[2] = 0x02;
    request[5] = 0x10;
    request[6] = 0x10;
    return request;
}

// A store request; the CRC bytes come from crcHigh/crcLow when given.
Bytes StoreRequest(const Bytes &block, int crcOverride = -1)
{
    Bytes request(25, 0);
    request[1] = 0x1B;
    request[2] = 0x01;
    request[5] = 0x10;
    request[6] = 0x10;
    std::copy(block.begin(), block.end(), request.begin() + 9);
    uint16_t crc = crcOverride >= 0 ? static_cast<uint16_t>(crcOverride) : pxsim::Crc16Cms(block.data(), 16);
    request[7] = static_cast<uint8_t>(crc >> 8);
    request[8] = static_cast<uint8_t>(crc);
    return request;
}

Bytes FromHex(const std::string &hex)
{
    return pxsim::ParseHexBytes(hex, 64).value();
}

// A client bound to one device, as Dovrane's backend holds it.
class DeviceChannel {
public:
    DeviceChannel(const PxsimServer &sim, const std::string &id) : m_client(sim.SocketPath())
    {
        m_client.Send("open " + id + "\n");
        m_opened = m_client.ReadLine() == "ok";
    }
    bool Opened() const { return m_opened; }
    bool Send(const Bytes &report) { return m_client.Send("out " + pxsim::HexBytes(report, true) + "\n"); }
    // The next input report, or nullopt when none came within the time.
    std::optional<Bytes> Answer(int timeoutMs = 2000)
    {
        auto line = m_client.ReadLine(timeoutMs);
        if (!line || line->rfind("in ", 0) != 0) return std::nullopt;
        return FromHex(line->substr(3));
    }
    RawClient &Raw() { return m_client; }

private:
    RawClient m_client;
    bool m_opened = false;
};

// The server's process ID, from the peer credentials of a connection to it.
pid_t ServerPid(const std::string &socketPath)
{
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ucred credentials{};
    socklen_t size = sizeof credentials;
    bool ok = connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
              getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0;
    close(fd);
    return ok ? credentials.pid : -1;
}

class PxsimServerTest : public ::testing::Test {
protected:
    PxsimServer sim;
};

// The fetch answer: block at 1..16, 1B 00 FA at 17..19, CRC low byte first at 23, 24.
TEST_F(PxsimServerTest, FetchAnswersWithBlockAckAndCrc)
{
    std::string px10 = sim.Plug("px10");
    std::string px20 = sim.Plug("px20");
    struct Case {
        std::string id;
        std::string answer;
    };
    const Case cases[] = {
        {px10, "00"
               "00004E003E0005004B00510052000000"
               "1B00FA"
               "000000"
               "1978"},
        {px20, "00"
               "00004B004E0005003E00520051000000"
               "1B00FA"
               "000000"
               "D88F"},
    };
    for (const Case &c : cases) {
        DeviceChannel channel(sim, c.id);
        ASSERT_TRUE(channel.Opened());
        ASSERT_TRUE(channel.Send(FetchRequest()));
        EXPECT_EQ(channel.Answer(), FromHex(c.answer)) << c.id;
    }
}

TEST_F(PxsimServerTest, StoreWithMatchingCrcIsAcknowledgedAndKept)
{
    std::string px10 = sim.Plug("px10");
    DeviceChannel channel(sim, px10);
    const Bytes block = FromHex("000106000745010008000904F0280000");
    ASSERT_TRUE(channel.Send(StoreRequest(block)));
    EXPECT_EQ(channel.Answer(), FromHex("00"
                                        "000106000745010008000904F0280000"
                                        "1B00FA"
                                        "000000"
                                        "EB30"));
    EXPECT_EQ(sim.Keys(px10), "000106000745010008000904F0280000");
    ASSERT_TRUE(channel.Send(FetchRequest()));
    auto answer = channel.Answer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(Bytes(answer->begin() + 1, answer->begin() + 17), block);
}

// A block stored through the device reaches the state file within moments,
// not only at shutdown.
TEST_F(PxsimServerTest, StoredBlockIsSavedSoonAfter)
{
    std::string px10 = sim.Plug("px10");
    DeviceChannel channel(sim, px10);
    ASSERT_TRUE(channel.Send(StoreRequest(FromHex("000106000745010008000904F0280000"))));
    ASSERT_TRUE(channel.Answer());
    auto deadline = Clock::now() + std::chrono::seconds(2);
    std::string state;
    while (Clock::now() < deadline) {
        std::ifstream file(sim.StatePath());
        state.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (state.find("000106000745010008000904F0280000") != std::string::npos) break;
        usleep(10000);
    }
    EXPECT_NE(state.find("device 1 0EF5 3013 1 1 000106000745010008000904F0280000"), std::string::npos) << state;
}

// The remote refuses (1B 00 FB) what it cannot trust, and keeps its block.
TEST_F(PxsimServerTest, RefusesBadRequestsAndKeepsBlock)
{
    std::string px10 = sim.Plug("px10");
    DeviceChannel channel(sim, px10);
    const Bytes block = FromHex("000106000745010008000904F0280000");
    Bytes unknownCommand = FetchRequest();
    unknownCommand[2] = 0x03;
    Bytes badMarker = FetchRequest();
    badMarker[1] = 0x1C;
    Bytes badLength = StoreRequest(block);
    badLength[5] = 0x0F;
    const Bytes requests[] = {
        StoreRequest(block, 0xEB30),  // CRC in the answer's byte order
        StoreRequest(block, 0x0000), unknownCommand, badMarker, badLength,
    };
    for (const Bytes &request : requests) {
        ASSERT_TRUE(channel.Send(request));
        auto answer = channel.Answer();
        ASSERT_TRUE(answer) << pxsim::HexBytes(request, true);
        ASSERT_EQ(answer->size(), 25u);
        EXPECT_EQ((*answer)[17], 0x1B);
        EXPECT_EQ((*answer)[19], 0xFB) << pxsim::HexBytes(request, true);
    }
    EXPECT_EQ(sim.Keys(px10), kPx10Factory);
    EXPECT_EQ(sim.Log(px10).size(), std::size(requests));
}

// Interfaces that are not the remote's key interface take reports but never answer.
TEST_F(PxsimServerTest, OtherInterfacesDoNotAnswer)
{
    const std::string ids[] = {sim.Plug("mouse"),
                               sim.PlugInterface(velorin_test::kVendorHex, velorin_test::kPx10ProductHex, 0),
                               sim.PlugInterface("0EF6", velorin_test::kPx10ProductHex, 1),
                               sim.PlugInterface(velorin_test::kVendorHex, "3015", 1)};
    for (const std::string &id : ids) {
        DeviceChannel channel(sim, id);
        ASSERT_TRUE(channel.Opened());
        ASSERT_TRUE(channel.Send(FetchRequest()));
        EXPECT_FALSE(channel.Answer(200)) << id;
        EXPECT_EQ(sim.Log(id).size(), 1u);
    }
}

struct FaultCase {
    std::string fault;
    bool answered;
    std::size_t length;
    std::string ackAndCrc;  // answer bytes 17..24 as hex
};

void PrintTo(const FaultCase &c, std::ostream *out)
{
    *out << c.fault;
}

class PxsimFaultTest : public ::testing::TestWithParam<FaultCase> {
protected:
    PxsimServer sim;
};

// Each fault changes the fetch answer of a PX-10 at its factory block (CRC 0x7819).
TEST_P(PxsimFaultTest, ShapesTheAnswer)
{
    const FaultCase &c = GetParam();
    std::string px10 = sim.Plug("px10");
    sim.SetFault(px10, c.fault);
    DeviceChannel channel(sim, px10);
    ASSERT_TRUE(channel.Send(FetchRequest()));
    auto answer = channel.Answer(500);
    ASSERT_EQ(answer.has_value(), c.answered);
    if (!answer) return;
    ASSERT_EQ(answer->size(), c.length);
    EXPECT_EQ(pxsim::HexBytes(answer->data(), 1, false), "00");
    EXPECT_EQ(pxsim::HexBytes(answer->data() + 1, 16, false), kPx10Factory);
    EXPECT_EQ(pxsim::HexBytes(answer->data() + 17, answer->size() - 17, false), c.ackAndCrc);
}

INSTANTIATE_TEST_SUITE_P(Faults, PxsimFaultTest,
                         ::testing::Values(FaultCase{"none", true, 25, "1B00FA0000001978"},
                                           FaultCase{"bad-ack", true, 25, "1B00FB0000001978"},
                                           FaultCase{"bad-crc", true, 25, "1B00FA000000E687"},
                                           FaultCase{"crc-swapped", true, 25, "1B00FA0000007819"},
                                           FaultCase{"short", true, 19, "1B00"}, FaultCase{"silent", false, 0, ""}),
                         [](const auto &info) {
                             std::string name = info.param.fault;
                             std::erase(name, '-');
                             return name;
                         });

// Faults that let the remote act still store the block; silent does not.
TEST_F(PxsimServerTest, FaultsDecideWhetherTheStoreHappens)
{
    const Bytes block = FromHex("00010600000000000000000000000000");
    const std::pair<std::string, bool> cases[] = {
        {"bad-ack", true}, {"bad-crc", true}, {"crc-swapped", true}, {"short", true}, {"silent", false}};
    for (const auto &[fault, stored] : cases) {
        std::string id = sim.Plug("px10");
        sim.SetFault(id, fault);
        DeviceChannel channel(sim, id);
        ASSERT_TRUE(channel.Send(StoreRequest(block)));
        channel.Answer(stored ? 2000 : 200);
        EXPECT_EQ(sim.Keys(id), stored ? "00010600000000000000000000000000" : kPx10Factory) << fault;
    }
}

// A late answer comes after its delay, and meanwhile every other client is
// served: the prompt remote answers while the late answer is still held back
// (a server that waited out the delay first would give the late one first).
TEST_F(PxsimServerTest, LateAnswerDoesNotBlockOtherClients)
{
    constexpr std::chrono::milliseconds kDelay{1500};
    std::string px10 = sim.Plug("px10");
    std::string px20 = sim.Plug("px20");
    sim.SetFault(px10, "late=" + std::to_string(kDelay.count()));
    DeviceChannel late(sim, px10);
    DeviceChannel prompt(sim, px20);
    auto start = Clock::now();
    ASSERT_TRUE(late.Send(FetchRequest()));
    ASSERT_TRUE(prompt.Send(FetchRequest()));
    ASSERT_TRUE(prompt.Answer(3000));
    EXPECT_EQ(sim.Keys(px20), "00004B004E0005003E00520051000000");
    EXPECT_FALSE(late.Answer(1)) << "the late answer came before the prompt one";
    auto answer = late.Answer(3000);
    auto elapsed = Clock::now() - start;
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)[19], 0xFA);
    EXPECT_GE(elapsed, kDelay);
    EXPECT_LT(elapsed, 2 * kDelay);
}

// Every connection open on a remote gets each of its answers, prompt or late,
// as every open handle of a HID device gets each input report; another
// remote's connections get none.
TEST_F(PxsimServerTest, AnswersReachEveryConnectionOpenOnTheRemote)
{
    for (const std::string fault : {"none", "late=100"}) {
        std::string px10 = sim.Plug("px10");
        std::string other = sim.Plug("px10");
        sim.SetFault(px10, fault);
        DeviceChannel asking(sim, px10);
        DeviceChannel listening(sim, px10);
        DeviceChannel elsewhere(sim, other);
        ASSERT_TRUE(asking.Send(FetchRequest()));
        const auto asked = asking.Answer();
        const auto overheard = listening.Answer();
        ASSERT_TRUE(asked) << fault;
        EXPECT_EQ(overheard, asked) << fault;
        EXPECT_FALSE(elsewhere.Answer(200)) << fault;
    }
}

// A connection that does not read loses the answers its socket cannot take,
// as a handle whose queue is full loses input reports: once it reads again,
// the next answer it gets is the next one given, not one from long ago. The
// asking connection is served all the while.
TEST_F(PxsimServerTest, AConnectionThatDoesNotReadGetsNoBacklog)
{
    std::string px10 = sim.Plug("px10");
    DeviceChannel asking(sim, px10);
    DeviceChannel idle(sim, px10);
    auto storeOf = [](int n) {
        Bytes block(16, 0);
        block[0] = static_cast<uint8_t>(n >> 8);
        block[1] = static_cast<uint8_t>(n);
        return block;
    };
    constexpr int kStores = 6000;  // some 470 KB of answers, more than a socket holds
    for (int n = 0; n < kStores; ++n) {
        ASSERT_TRUE(asking.Send(StoreRequest(storeOf(n))));
        ASSERT_TRUE(asking.Answer()) << n;
    }
    while (idle.Raw().ReadLine(100)) {
    }
    ASSERT_TRUE(asking.Send(StoreRequest(storeOf(kStores))));
    ASSERT_TRUE(asking.Answer());
    const auto next = idle.Answer();
    ASSERT_TRUE(next);
    EXPECT_EQ(Bytes(next->begin() + 1, next->begin() + 17), storeOf(kStores));
}

TEST_F(PxsimServerTest, LateAnswerIsDroppedWhenDeviceGoes)
{
    std::string px10 = sim.Plug("px10");
    sim.SetFault(px10, "late=300");
    DeviceChannel channel(sim, px10);
    ASSERT_TRUE(channel.Send(FetchRequest()));
    sim.Unplug(px10);
    EXPECT_TRUE(channel.Raw().WaitClosed(1000));
    EXPECT_EQ(sim.Plug("px10"), "2");  // the server carries on
}

TEST_F(PxsimServerTest, SubscribersSeeEveryPlugAndUnplug)
{
    RawClient events(sim.SocketPath());
    ASSERT_TRUE(events.Send("subscribe\n"));
    ASSERT_EQ(events.ReadLine(), "ok");
    std::string a = sim.Plug("px10");
    std::string b = sim.Plug("mouse");
    sim.Unplug(a);
    sim.Unplug("all");
    const std::string expected[] = {"arrive pxsim:1/", "arrive pxsim:2/", "remove pxsim:1/", "remove pxsim:2/"};
    for (const std::string &line : expected)
        EXPECT_EQ(events.ReadLine(), line);
    ASSERT_TRUE(events.Send("list\n"));
    EXPECT_EQ(events.ReadLine(), "err this connection only receives device events");
}

// The device goes while the request waits: the channel breaks, removal is pushed.
TEST_F(PxsimServerTest, UnplugOnRequestRemovesTheDevice)
{
    std::string px10 = sim.Plug("px10");
    std::string other = sim.Plug("px10");
    RawClient events(sim.SocketPath());
    ASSERT_TRUE(events.Send("subscribe\n"));
    ASSERT_EQ(events.ReadLine(), "ok");
    sim.SetFault(px10, "unplug-on-request");
    DeviceChannel channel(sim, px10);
    ASSERT_TRUE(channel.Send(FetchRequest()));
    EXPECT_TRUE(channel.Raw().WaitClosed(1000));
    EXPECT_EQ(events.ReadLine(), "remove pxsim:1/");
    EXPECT_EQ(sim.List(), std::vector<std::string>{"2 0EF5 3013 1 1 none pxsim:2/"});
    RawClient reopen(sim.SocketPath());
    ASSERT_TRUE(reopen.Send("open " + px10 + "\n"));
    EXPECT_EQ(reopen.ReadLine(), "err no such device 1");
}

// Malformed and truncated messages get an error reply and change nothing.
TEST_F(PxsimServerTest, MalformedMessagesGetErrorsAndChangeNothing)
{
    std::string px10 = sim.Plug("px10");
    sim.SetKeys(px10, "000106000745010008000904F0280000");
    const std::pair<std::string, std::string> cases[] = {
        {"\n", "err malformed message (words are separated by one space)"},
        {"hello\n", "err unknown request"},
        {"plug\n", "err wrong number of arguments for plug"},
        {"plug 0EF5 3013 1\n", "err wrong number of arguments for plug"},
        {"plug 0EF5 3013 300 1\n", "err plug takes: <vendor hex> <product hex> <interface -1..255> <caps 0|1>"},
        {"plug XYZW 3013 1 1\n", "err plug takes: <vendor hex> <product hex> <interface -1..255> <caps 0|1>"},
        {"keys 1 00\n", "err a key block is 32 hex digits"},
        {"keys 1 000106000745010008000904F02800000000\n", "err a key block is 32 hex digits"},
        {"keys 01\n", "err no such device 01"},
        {"keys  1\n", "err malformed message (words are separated by one space)"},
        {"keys -1\n", "err no such device -1"},
        {"keys 99999999999\n", "err no such device 99999999999"},
        {"unplug 1 2\n", "err wrong number of arguments for unplug"},
        {"open 7\n", "err no such device 7"},
        {"fault 1 late=-5\n",
         "err unknown fault late=-5 (none, silent, late=MS, bad-ack, bad-crc, crc-swapped, short, unplug-on-request)"},
        {std::string("keys \x01\n", 7), "err message holds a character that is not printable ASCII"},
        {"keys \xC3\xA9\n", "err message holds a character that is not printable ASCII"},
        {std::string(5000, 'k') + "\n", "err line too long (limit 4096 bytes)"},
        {"ping\r\n", "ok pxsim"},
    };
    RawClient client(sim.SocketPath());
    for (const auto &[message, reply] : cases) {
        ASSERT_TRUE(client.Send(message));
        EXPECT_EQ(client.ReadLine(), reply) << message.substr(0, 40);
    }
    // Truncated: the last message never ends; the server drops it with the client.
    {
        RawClient truncated(sim.SocketPath());
        ASSERT_TRUE(truncated.Send("keys 1 00004E003E0005004B005100520000"));
        truncated.ShutdownSending();
        EXPECT_TRUE(truncated.WaitClosed());
    }
    {
        RawClient endless(sim.SocketPath());
        ASSERT_TRUE(endless.Send(std::string(100000, 'x')));
        ASSERT_TRUE(endless.Send("\nping\n"));
        EXPECT_EQ(endless.ReadLine(), "err line too long (limit 4096 bytes)");
        EXPECT_EQ(endless.ReadLine(), "ok pxsim");
    }
    EXPECT_EQ(sim.Keys(px10), "000106000745010008000904F0280000");
    EXPECT_EQ(sim.List(), std::vector<std::string>{"1 0EF5 3013 1 1 none pxsim:1/"});
}

TEST_F(PxsimServerTest, MalformedOutputReportsGetErrors)
{
    std::string px10 = sim.Plug("px10");
    DeviceChannel channel(sim, px10);
    const std::pair<std::string, std::string> cases[] = {
        {"hello\n", "err a device channel takes: out <hex bytes>"},
        {"out\n", "err a device channel takes: out <hex bytes>"},
        {"out 0G\n", "err an output report is 1 to 64 hex bytes"},
        {"out 0\n", "err an output report is 1 to 64 hex bytes"},
        {"out " + std::string(130, '0') + "\n", "err an output report is 1 to 64 hex bytes"},
    };
    for (const auto &[message, reply] : cases) {
        ASSERT_TRUE(channel.Raw().Send(message));
        EXPECT_EQ(channel.Raw().ReadLine(), reply) << message;
    }
    EXPECT_TRUE(sim.Log(px10).empty());
    ASSERT_TRUE(channel.Send(FetchRequest()));
    EXPECT_TRUE(channel.Answer());
}

// Many clients at once, each with several requests in flight, all get their replies in order.
// An error that repeats a word of the request stays within the line limit,
// however long the word: a longer reply line is dropped by every client's
// line reader, and the request would wait for its reply until it times out.
TEST_F(PxsimServerTest, ErrorsRepeatingALongWordStayWithinTheLineLimit)
{
    std::string px10 = sim.Plug("px10");
    const std::string word(4080, 'x');  // the longest that fits the request lines below
    const std::pair<std::string, std::string> cases[] = {
        {"keys " + word, "err no such device " + word.substr(0, 64) + "..."},
        {"log " + word, "err no such device " + word.substr(0, 64) + "..."},
        {"open " + word, "err no such device " + word.substr(0, 64) + "..."},
        {"unplug " + word, "err no such device " + word.substr(0, 64) + "..."},
        {"fault " + px10 + " " + word, "err unknown fault " + word.substr(0, 64) +
                                           "... (none, silent, late=MS, bad-ack, bad-crc, crc-swapped, short, "
                                           "unplug-on-request)"},
    };
    RawClient client(sim.SocketPath());
    for (const auto &[request, reply] : cases) {
        ASSERT_LE(request.size() + 1, pxsim::kMaxLineLength);
        ASSERT_TRUE(client.Send(request + "\n"));
        auto line = client.ReadLine();
        ASSERT_TRUE(line) << request.substr(0, 10);
        EXPECT_LE(line->size() + 1, pxsim::kMaxLineLength) << request.substr(0, 10);
        EXPECT_EQ(*line, reply) << request.substr(0, 10);
    }
    // Words up to the cut are repeated whole.
    ASSERT_TRUE(client.Send("keys " + word.substr(0, 64) + "\n"));
    EXPECT_EQ(client.ReadLine(), "err no such device " + word.substr(0, 64));
    EXPECT_EQ(sim.List(), std::vector<std::string>{"1 0EF5 3013 1 1 none pxsim:1/"});
}

TEST_F(PxsimServerTest, ServesManyClientsAtOnce)
{
    constexpr int kClients = 40;
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<RawClient>(sim.SocketPath()));
        ASSERT_TRUE(clients.back()->Connected());
    }
    for (auto &client : clients)
        ASSERT_TRUE(client->Send("plug 0EF5 3013 1 1\nping\n"));
    std::set<std::string> ids;
    for (auto &client : clients) {
        auto reply = client->ReadLine();
        ASSERT_TRUE(reply && reply->rfind("ok ", 0) == 0);
        ids.insert(reply->substr(3));
        EXPECT_EQ(client->ReadLine(), "ok pxsim");
    }
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kClients));
    EXPECT_EQ(sim.List().size(), static_cast<std::size_t>(kClients));
}

// Out of descriptors, the server does not crash; it takes the waiting
// clients once descriptors are free again. (That it does not spin meanwhile
// is server_loop_test's, on a clock that counts the loop's waits.)
TEST_F(PxsimServerTest, SurvivesRunningOutOfDescriptors)
{
    pid_t pid = ServerPid(sim.SocketPath());
    ASSERT_GT(pid, 0);
    rlimit limit{24, 24};
    ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, &limit, nullptr), 0);
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 40; ++i) {
        clients.push_back(std::make_unique<RawClient>(sim.SocketPath()));
        ASSERT_TRUE(clients.back()->Send("ping\n"));
    }
    EXPECT_EQ(clients.front()->ReadLine(), "ok pxsim");
    clients.erase(clients.begin(), clients.begin() + 30);  // frees more than the 10 left need
    for (auto &client : clients)
        EXPECT_EQ(client->ReadLine(3000), "ok pxsim");
}

TEST_F(PxsimServerTest, RefusesSecondServerOnSameSocket)
{
    sim.Plug("px10");
    PxsimServer::Result result = sim.Run({"serve", "--state", sim.Folder() + "/other-state"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("another pxsim already serves " + sim.SocketPath()), std::string::npos) << result.err;
    EXPECT_EQ(sim.List().size(), 1u);
}

// A socket file left by a server that died is taken over.
TEST_F(PxsimServerTest, ReplacesStaleSocketFile)
{
    sim.Plug("px10");
    ASSERT_EQ(sim.Stop(), 0);
    ASSERT_TRUE(LeaveStaleSocketFile(sim.SocketPath()));
    ASSERT_TRUE(std::filesystem::exists(sim.SocketPath()));
    sim.Restart();
    EXPECT_EQ(sim.Keys("1"), kPx10Factory);
}

TEST_F(PxsimServerTest, LeavesNonSocketFileAlone)
{
    ASSERT_EQ(sim.Stop(), 0);
    std::ofstream(sim.SocketPath()) << "precious";
    EXPECT_THROW(sim.Restart(), std::runtime_error);
    std::ifstream file(sim.SocketPath());
    std::string content;
    file >> content;
    EXPECT_EQ(content, "precious");
    EXPECT_NE(sim.ServerOutput().find("is not a socket"), std::string::npos);
}

// Over TCP the server listens on 127.0.0.1 alone, beside its socket: a port
// is open to every local user, and nothing beyond loopback may reach it.
// Another loopback address stands for every other one, since a server bound
// to all addresses would take it.
TEST(PxsimTcpTest, ListensOn127001OnlyBesideItsSocket)
{
    PxsimServer sim(PxsimTransport::Tcp);
    ASSERT_NE(sim.TcpPort(), 0);
    errno = 0;
    EXPECT_EQ(pxsim::ConnectTcp(0x7F000002, sim.TcpPort(), 2000), pxsim::kNoSocket);
    EXPECT_EQ(errno, ECONNREFUSED);
    for (const std::string &endpoint : {sim.Endpoint(), sim.SocketPath()}) {
        RawClient client(endpoint);
        ASSERT_TRUE(client.Connected()) << endpoint;
        ASSERT_TRUE(client.Send("ping\n"));
        EXPECT_EQ(client.ReadLine(), "ok pxsim") << endpoint;
    }
}

// A port another server holds stops the start, and the socket file the
// second server took is given up again.
TEST(PxsimTcpTest, RefusesAPortAnotherServerHolds)
{
    PxsimServer sim(PxsimTransport::Tcp);
    const std::string otherSocket = sim.Folder() + "/other.sock";
    PxsimServer::Result result = sim.Run({"serve", "--socket", otherSocket, "--state", sim.Folder() + "/other-state",
                                          "--tcp", std::to_string(sim.TcpPort())});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("cannot listen on " + sim.Endpoint()), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(otherSocket));
    EXPECT_TRUE(sim.List().empty());  // the first server still answers
}

class PxsimSignalTest : public ::testing::TestWithParam<int> {};

// SIGTERM and SIGINT end the server cleanly: status 0, socket file gone, state kept.
TEST_P(PxsimSignalTest, StopsCleanly)
{
    PxsimServer sim;
    std::string px10 = sim.Plug("px10");
    sim.SetKeys(px10, "00010600000000000000000000000000");
    RawClient idle(sim.SocketPath());  // a connected client does not hold the server up
    ASSERT_TRUE(idle.Connected());
    pid_t pid = ServerPid(sim.SocketPath());
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, GetParam()), 0);
    EXPECT_TRUE(idle.WaitClosed(3000));
    EXPECT_EQ(sim.Stop(), 0);
    EXPECT_FALSE(std::filesystem::exists(sim.SocketPath()));
    sim.Restart();
    EXPECT_EQ(sim.Keys(px10), "00010600000000000000000000000000");
}

INSTANTIATE_TEST_SUITE_P(Signals, PxsimSignalTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto &info) { return info.param == SIGTERM ? "Term" : "Int"; });

}  // namespace

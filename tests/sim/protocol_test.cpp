// The shared wire helpers: device paths, IDs, hex, records and line splitting.
#include "line_buffer.h"
#include "sim_endpoint.h"
#include "sim_protocol.h"
#include "fault.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The closing slash is what keeps the path of 1 from being the start of the paths of 10, 11 and
// 100. The last ID is the largest that 32 bits hold.
TEST(DevicePathTest, RoundTripsAndNoPathIsPrefixOfAnother)
{
    const uint32_t ids[] = {1, 2, 10, 11, 100, 4294967295u};
    for (uint32_t a : ids) {
        EXPECT_EQ(pxsim::ParseDevicePath(pxsim::DevicePath(a)), a);
        for (uint32_t b : ids) {
            if (a == b) continue;
            // rfind with position 0 looks only at the start of the text, so it returns 0 exactly
            // when b's path begins with a's.
            EXPECT_NE(pxsim::DevicePath(b).rfind(pxsim::DevicePath(a), 0), 0u) << a << " vs " << b;
        }
    }
}

// An ID has one spelling only, so a leading zero, a sign, the ID 0 and text after the slash are
// all refused. 4294967296 is one more than 32 bits can hold.
TEST(DevicePathTest, RejectsOtherTexts)
{
    for (const char *text : {"", "pxsim:", "pxsim:/", "pxsim:1", "pxsim:01/", "pxsim:0/", "pxsim:1/x", "/dev/hidraw1",
                             "pxsim:-1/", "PXSIM:1/", "pxsim:4294967296/"}) {
        EXPECT_FALSE(pxsim::ParseDevicePath(text)) << text;
    }
}

// One reply as a client receives it, with what must have been collected once its last line is in.
// The value is the text after ok or err, and is empty when the word stands alone.
struct ReplyCase {
    std::vector<const char *> lines;  // received in this order; the last one ends the reply
    bool ok;
    std::string value;
    std::vector<std::string> data;
};

// Every client of pxsim collects replies the same way: data lines, then ok or err.
TEST(ReplyTest, CollectsDataUntilOkOrErr)
{
    const ReplyCase cases[] = {
        {{"ok"}, true, "", {}},
        {{"ok 7"}, true, "7", {}},
        {{"data 1 0EF5 3013 1 1 none", "data 2 046D C077 0 1 none", "ok"},
         true,
         "",
         {"1 0EF5 3013 1 1 none", "2 046D C077 0 1 none"}},
        {{"err no such device 9"}, false, "no such device 9", {}},
        {{"err"}, false, "", {}},
        {{"data ", "ok"}, true, "", {""}},
        // Lines of no reply (device events, noise) are passed over.
        {{"arrive pxsim:1/", "okay", "errand", "datum", "ok done"}, true, "done", {}},
    };
    for (const ReplyCase &c : cases) {
        pxsim::Reply reply;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const bool ended = pxsim::TakeReplyLine(reply, c.lines[i]);
            // TakeReplyLine() may return true for the last line only. An earlier true would mean
            // that a line such as "okay" or "errand" was taken for the end of the reply because of
            // its first letters.
            EXPECT_EQ(ended, i + 1 == c.lines.size()) << c.lines[i];
        }
        EXPECT_EQ(reply.ok, c.ok) << c.lines.back();
        EXPECT_EQ(reply.value, c.value) << c.lines.back();
        EXPECT_EQ(reply.data, c.data) << c.lines.back();
    }
}

TEST(HexTest, ParsesPairsWithOrWithoutSpaces)
{
    const std::pair<const char *, std::vector<uint8_t>> good[] = {
        {"", {}}, {"00", {0x00}}, {"1b00fa", {0x1B, 0x00, 0xFA}}, {"1B 00 FA", {0x1B, 0x00, 0xFA}}, {"Ff", {0xFF}}};
    // The second argument is the largest number of bytes accepted. Spaces may stand between pairs
    // but not inside one, which is why "0 0" fails below while "1B 00 FA" parses.
    for (const auto &[text, bytes] : good)
        EXPECT_EQ(pxsim::ParseHexBytes(text, 25), bytes) << text;
    for (const char *text : {"0", "0 0", "0G", "1B0", "-1", "0x1B"}) {
        EXPECT_FALSE(pxsim::ParseHexBytes(text, 25)) << text;
    }
    // Three bytes with room for two: the text is refused as a whole, not cut to the first two.
    EXPECT_FALSE(pxsim::ParseHexBytes("000102", 2));
    const uint8_t bytes[] = {0x00, 0x1B, 0xFA};
    EXPECT_EQ(pxsim::HexBytes(bytes, 3, true), "00 1B FA");
    EXPECT_EQ(pxsim::HexBytes(bytes, 3, false), "001BFA");
}

TEST(NumberTest, ParsesIdsUsbIdsAndInterfaceNumbers)
{
    EXPECT_EQ(pxsim::ParseId("1"), 1u);
    EXPECT_EQ(pxsim::ParseId("4294967295"), 4294967295u);
    // The last text is far beyond 32 bits. Cut down to them it would be 1215752191, which looks
    // like a valid ID, so the range has to be checked before the value is narrowed.
    for (const char *text : {"", "0", "01", "-1", "1a", "4294967296", "99999999999"})
        EXPECT_FALSE(pxsim::ParseId(text)) << text;
    EXPECT_EQ(pxsim::ParseHex16("0EF5"), 0x0EF5);
    // The 0x prefix is optional, but at least one digit has to follow it, and the value must fit
    // 16 bits: ffff is the last one accepted and 10000 the first one refused.
    EXPECT_EQ(pxsim::ParseHex16("0x3013"), 0x3013);
    EXPECT_EQ(pxsim::ParseHex16("ffff"), 0xFFFF);
    for (const char *text : {"", "0x", "10000", "G1", "-1"})
        EXPECT_FALSE(pxsim::ParseHex16(text)) << text;
    // Interface numbers run from -1 to 255, and -1 is the only negative one allowed.
    EXPECT_EQ(pxsim::ParseInterfaceNumber("-1"), -1);
    EXPECT_EQ(pxsim::ParseInterfaceNumber("0"), 0);
    EXPECT_EQ(pxsim::ParseInterfaceNumber("255"), 255);
    for (const char *text : {"", "-2", "256", "01", "1x"})
        EXPECT_FALSE(pxsim::ParseInterfaceNumber(text)) << text;
}

TEST(InterfaceRecordTest, RoundTripsAndRejectsBrokenRecords)
{
    // The values cover the less usual forms: a negative interface number, a capability flag that
    // is written as 0, and a fault that carries a number.
    pxsim::InterfaceRecord record{12, 0x0EF5, 0x3014, -1, false, "late=30"};
    std::string text = pxsim::FormatInterfaceRecord(record);
    EXPECT_EQ(text, "12 0EF5 3014 -1 0 late=30");
    auto parsed = pxsim::ParseInterfaceRecord(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->id, 12u);
    EXPECT_EQ(parsed->vendorId, 0x0EF5);
    EXPECT_EQ(parsed->productId, 0x3014);
    EXPECT_EQ(parsed->interfaceNumber, -1);
    EXPECT_FALSE(parsed->capabilitiesReadable);
    EXPECT_EQ(parsed->fault, "late=30");
    // Each text breaks one rule: no text at all, the fault missing, an ID of 0, a flag other than
    // 0 or 1, a product ID of five digits, an interface that is no number, and a word too many.
    for (const char *broken : {"", "1 0EF5 3013 1 1", "0 0EF5 3013 1 1 none", "1 0EF5 3013 1 2 none",
                               "1 0EF5 30130 1 1 none", "1 0EF5 3013 x 1 none", "1 0EF5 3013 1 1 none extra"}) {
        EXPECT_FALSE(pxsim::ParseInterfaceRecord(broken)) << broken;
    }
}

TEST(FaultTest, ParsesEveryKindAndRejectsOthers)
{
    // Only late takes a number, from 0 to 60000, both ends included. Each text is also the exact
    // form FormatFault() writes, so the list checks both directions.
    const std::pair<const char *, pxsim::Fault> good[] = {
        {"none", {pxsim::FaultKind::None, 0}},           {"silent", {pxsim::FaultKind::Silent, 0}},
        {"late=0", {pxsim::FaultKind::Late, 0}},         {"late=3500", {pxsim::FaultKind::Late, 3500}},
        {"late=60000", {pxsim::FaultKind::Late, 60000}}, {"bad-ack", {pxsim::FaultKind::BadAck, 0}},
        {"bad-crc", {pxsim::FaultKind::BadCrc, 0}},      {"crc-swapped", {pxsim::FaultKind::CrcSwapped, 0}},
        {"short", {pxsim::FaultKind::Short, 0}},         {"unplug-on-request", {pxsim::FaultKind::UnplugOnRequest, 0}},
    };
    for (const auto &[text, fault] : good) {
        EXPECT_EQ(pxsim::ParseFault(text), fault) << text;
        EXPECT_EQ(pxsim::FormatFault(fault), text);
    }
    // Names are matched in lower case only. "late=000001" is refused although its value would be
    // in range, and "late=1x" because of what follows the number.
    for (const char *text : {"", "late", "late=", "late=-1", "late=60001", "late=1x", "late=000001", "Silent", "bad"}) {
        EXPECT_FALSE(pxsim::ParseFault(text)) << text;
    }
}

TEST(LineBufferTest, SplitsLinesAcrossChunks)
{
    pxsim::LineBuffer buffer(16);
    buffer.Append("pi", 2);
    // Nothing is returned until the newline is in: "pi" waits, and "ng\nli" then completes "ping"
    // and leaves "li" for the next chunk.
    EXPECT_FALSE(buffer.Next());
    buffer.Append("ng\nli", 5);
    EXPECT_EQ(buffer.Next()->text, "ping");
    EXPECT_FALSE(buffer.Next());
    buffer.Append("st\n\n", 4);
    EXPECT_EQ(buffer.Next()->text, "list");
    // An empty line is still a line. Next() returns it with empty text, which callers must tell
    // apart from returning nothing.
    EXPECT_EQ(buffer.Next()->text, "");
    EXPECT_FALSE(buffer.Next());
}

// A too-long line is reported once and dropped up to its end, in any chunking.
TEST(LineBufferTest, ReportsTooLongLinesOnce)
{
    // The input has 37 bytes, so the chunks are single bytes, pieces of 7 with a last one of 2, or
    // everything at once. With a limit of 8 a line of seven characters passes and one of eight is
    // too long.
    for (std::size_t chunk : {1u, 7u, 100u}) {
        pxsim::LineBuffer buffer(8);
        std::string input = "0123456789abcdef\nok\n1234567\n12345678\n";
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < input.size(); i += chunk) {
            buffer.Append(input.data() + i, std::min(chunk, input.size() - i));
            // Emptied after every chunk, so a long line that spans several chunks would show up
            // more than once if it were reported per chunk.
            while (auto line = buffer.Next())
                lines.push_back(line->tooLong ? "<too long>" : line->text);
        }
        EXPECT_EQ(lines, (std::vector<std::string>{"<too long>", "ok", "1234567", "<too long>"})) << chunk;
    }
}

// Discarding drops whole lines and the rest of a line still arriving.
TEST(LineBufferTest, DiscardDropsQueuedAndPartialLines)
{
    const std::pair<std::string, std::string> cases[] = {
        {"in 01\nin 02\n", "in 03\n"},  // complete lines only
        {"in 01\nin 0", "2\nin 03\n"},  // the end of a partial line arrives later
        {"in 0", "2\nin 03\n"},  // only a partial line
    };
    for (const auto &[before, after] : cases) {
        pxsim::LineBuffer buffer(64);
        buffer.Append(before.data(), before.size());
        // With "in 0" pending, the "2" that arrives next belongs to the discarded line and must go
        // as well, up to its newline. When the queue ended on a newline, nothing of the next line
        // may be lost.
        buffer.DiscardAll();
        buffer.Append(after.data(), after.size());
        auto line = buffer.Next();
        ASSERT_TRUE(line) << before;
        EXPECT_EQ(line->text, "in 03") << before;
    }
}

TEST(EndpointTest, ReadsSocketPathsAndLoopbackTcpAndWritesThemBack)
{
    using Kind = pxsim::Endpoint::Kind;
    const struct {
        const char *text;
        Kind kind;
        uint32_t address;
        uint16_t port;
    } cases[] = {
        {"/run/user/1000/pxsim.sock", Kind::UnixSocket, 0, 0}, {"relative.sock", Kind::UnixSocket, 0, 0},
        {"TCP:127.0.0.1:5000", Kind::UnixSocket, 0, 0},  // the prefix is lower case; this is a file name
        {"tcp:127.0.0.1:5000", Kind::Tcp, 0x7F000001, 5000},   {"tcp:127.0.0.1:1", Kind::Tcp, 0x7F000001, 1},
        {"tcp:127.0.0.1:65535", Kind::Tcp, 0x7F000001, 65535}, {"tcp:127.255.0.9:80", Kind::Tcp, 0x7FFF0009, 80},
    };
    for (const auto &c : cases) {
        std::string problem;
        auto endpoint = pxsim::ParseEndpoint(c.text, problem);
        ASSERT_TRUE(endpoint) << c.text << ": " << problem;
        EXPECT_EQ(endpoint->kind, c.kind) << c.text;
        if (c.kind == Kind::UnixSocket) {
            EXPECT_EQ(endpoint->socketPath, c.text);
        }
        EXPECT_EQ(endpoint->address, c.address) << c.text;
        EXPECT_EQ(endpoint->port, c.port) << c.text;
        EXPECT_EQ(pxsim::FormatEndpoint(*endpoint), c.text);
    }
    EXPECT_EQ(pxsim::TcpEndpoint(4321), "tcp:127.0.0.1:4321");
}

// A TCP endpoint is a numeric loopback address and a port, nothing else: a
// port is open to every local user, and pxsim never listens beyond loopback.
TEST(EndpointTest, RefusesMalformedAndNonLoopbackTcpEndpoints)
{
    const struct {
        const char *text;
        const char *problem;
    } cases[] = {
        {"", "no endpoint given"},
        {"tcp:", "is not a TCP endpoint"},
        {"tcp:127.0.0.1", "is not a TCP endpoint"},
        {"tcp:127.0.0.1:", "is not a TCP endpoint"},
        {"tcp:127.0.0.1:0", "is not a TCP endpoint"},
        {"tcp:127.0.0.1:65536", "is not a TCP endpoint"},
        {"tcp:127.0.0.1:50x0", "is not a TCP endpoint"},
        {"tcp:127.0.0.1:-5", "is not a TCP endpoint"},
        {"tcp:127.0.0.1:5000:1", "is not a TCP endpoint"},
        {"tcp:127.0.1:5000", "is not a TCP endpoint"},
        {"tcp:127.0.0.256:5000", "is not a TCP endpoint"},
        {"tcp:127.0.0.0001:5000", "is not a TCP endpoint"},
        {"tcp:localhost:5000", "is not a TCP endpoint"},
        {"tcp:[::1]:5000", "is not a TCP endpoint"},
        {"tcp:0.0.0.0:5000", "not a loopback address"},
        {"tcp:10.0.0.1:5000", "not a loopback address"},
        {"tcp:128.0.0.1:5000", "not a loopback address"},
        {"tcp:192.168.1.5:5000", "not a loopback address"},
    };
    for (const auto &c : cases) {
        std::string problem;
        EXPECT_FALSE(pxsim::ParseEndpoint(c.text, problem)) << c.text;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << ": " << problem;
    }
}

TEST(DefaultSocketTest, PrefersRuntimeDirectoryThenTemp)
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    const char *temp = std::getenv("TMPDIR");
    // Copied before the environment changes, because setenv and unsetenv may invalidate what
    // getenv returned. After that the two pointers are only compared with null, to tell a variable
    // that was unset from one that was empty.
    std::string savedRuntime = runtime ? runtime : "", savedTemp = temp ? temp : "";
    // Both variables are set at first, so the first result shows which one wins; they are then
    // removed one by one to reach each fallback.
    setenv("XDG_RUNTIME_DIR", "/run/user/1234", 1);
    setenv("TMPDIR", "/var/tmp", 1);
    EXPECT_EQ(pxsim::DefaultSocketPath(), "/run/user/1234/pxsim.sock");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(pxsim::DefaultSocketPath(), "/var/tmp/pxsim.sock");
    unsetenv("TMPDIR");
    EXPECT_EQ(pxsim::DefaultSocketPath(), "/tmp/pxsim.sock");
    // A variable that was not set before needs no step here, since the test has already removed
    // it.
    if (runtime) setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    if (temp) setenv("TMPDIR", savedTemp.c_str(), 1);
}

}  // namespace

// velorinctl as a user runs it, against the remotes on the dummy bus through
// the Linux backend: what it lists and shows, what a set puts on the wire,
// and a remote that stops answering in the middle of a set.
#include "checks_fixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <regex>
#include <thread>

namespace kernel_rig {
namespace {

// Six keys whose texts show every kind of combination (the PX-20's names).
constexpr const char *kShownBlock = "00033E0005012C0800043D0029000000";
constexpr const char *kShownKeys = "  1  Minus      Ctrl+Shift+F5           033E\n"
                                   "  2  Play/Pause B                       0005\n"
                                   "  3  Stop       Ctrl+Space              012C\n"
                                   "  4  Plus       Windows key             0800\n"
                                   "  5  Forward    Alt+F4                  043D\n"
                                   "  6  Back       Esc                     0029\n";
constexpr const char *kPx20FactoryKeys = "  1  Minus      Page Up                 004B\n"
                                         "  2  Play/Pause Page Down               004E\n"
                                         "  3  Stop       B                       0005\n"
                                         "  4  Plus       F5                      003E\n"
                                         "  5  Forward    Up Arrow                0052\n"
                                         "  6  Back       Down Arrow              0051\n";

class Velorinctl : public RigTest {
protected:
    void SetUp() override
    {
        RigTest::SetUp();
        dovrane.reset();  // velorinctl opens the remotes, not this process
    }

    static ProbeResult Ctl(std::vector<std::string> args)
    {
        args.insert(args.begin(), VELORINCTL);
        return RunAs(0, 0, args);
    }
    std::string PathOf(const RemoteFirmware &remote) { return LibraryPathOf(*remote.Node(1)); }
};

// Beside each path, the USB port its remote is plugged into, which tells
// two remotes apart to a person: a different one for each.
TEST_F(Velorinctl, ListNamesEachRemoteByItsConfigurationInterfaceAndItsPort)
{
    const ProbeResult json = Ctl({"list", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const auto document = nlohmann::json::parse(json.out);
    EXPECT_EQ(document["format"], "velorinctl-list");
    EXPECT_EQ(document["version"], 1);
    const auto &listed = document["remotes"];
    ASSERT_EQ(listed.size(), 2u) << json.out;
    const std::regex port("usb [0-9]+-[0-9]+(\\.[0-9]+)*");
    std::vector<std::string> locations;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i]["model"], i == 0 ? "PX-10" : "PX-20");
        EXPECT_EQ(listed[i]["path"], PathOf(i == 0 ? Px10() : Px20()));
        EXPECT_EQ(listed[i]["openable"], true);
        ASSERT_TRUE(listed[i]["location"].is_string()) << json.out;
        locations.push_back(listed[i]["location"]);
        EXPECT_TRUE(std::regex_match(locations.back(), port)) << locations.back();
    }
    EXPECT_NE(locations[0], locations[1]);

    const ProbeResult text = Ctl({"list"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, "PX-10  " + PathOf(Px10()) + "  " + locations[0] + "  ready\nPX-20  " + PathOf(Px20()) + "  " +
                            locations[1] + "  ready\n");
    for (const RemoteFirmware &remote : remotes)
        EXPECT_TRUE(remote.Log().empty()) << "listing sends nothing";
}

TEST_F(Velorinctl, ShowGivesTheKeysTheRemoteHoldsWithOneFetch)
{
    Px20().SetKeys(kShownBlock);
    const ProbeResult text = Ctl({"show", "--model", "px20"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, "PX-20 at " + PathOf(Px20()) + "\n" + kShownKeys);
    EXPECT_EQ(Px20().Log(), std::vector<std::string>{FetchOnWire()});
    EXPECT_TRUE(Px10().Log().empty()) << "the other remote is not asked";

    const ProbeResult json = Ctl({"show", "--json", "--device", PathOf(Px10())});
    ASSERT_EQ(json.status, 0) << json.err;
    const auto shown = nlohmann::json::parse(json.out);
    EXPECT_EQ(shown["model"], "PX-10");
    EXPECT_EQ(shown["path"], PathOf(Px10()));
    std::vector<std::string> codes;
    for (const auto &key : shown["keys"])
        codes.push_back(key["code"]);
    EXPECT_EQ(codes, (std::vector<std::string>{"004E", "003E", "0005", "004B", "0051", "0052"}));
}

// One fetch for the keys it keeps, one store, one fetch to verify; a show
// afterwards reads the new keys from the remote.
TEST_F(Velorinctl, SetStoresOnceAndReadsTheKeysBack)
{
    const ProbeResult set = Ctl({"set", "--model", "px20", "play/pause", "Ctrl+Shift+F5", "stop", "page down"});
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out, "PX-20 at " + PathOf(Px20()) + "\n" + kSetKeys);
    EXPECT_EQ(Px20().Log(), (std::vector<std::string>{FetchOnWire(), StoreOnWire(kSetBlock), FetchOnWire()}));
    EXPECT_EQ(Px20().Keys(), kSetBlock);
    EXPECT_TRUE(Px10().Log().empty());

    const ProbeResult show = Ctl({"show", "--model", "px20"});
    ASSERT_EQ(show.status, 0) << show.err;
    EXPECT_EQ(show.out, set.out);
}

// --all through the Linux backend: each remote in turn gets its own fetch,
// store and read back, and a line with its path and port.
TEST_F(Velorinctl, SetAllStoresOnEveryRemoteInTurnAndReadsEachBack)
{
    const ProbeResult set = Ctl({"set", "--all", "2", "Ctrl+F5"});
    ASSERT_EQ(set.status, 0) << set.out << set.err;
    const char *px10Set = "00004E013E0005004B00510052000000";
    const char *px20Set = "00004B013E0005003E00520051000000";
    EXPECT_EQ(Px10().Log(), (std::vector<std::string>{FetchOnWire(), StoreOnWire(px10Set), FetchOnWire()}));
    EXPECT_EQ(Px20().Log(), (std::vector<std::string>{FetchOnWire(), StoreOnWire(px20Set), FetchOnWire()}));
    EXPECT_EQ(Px10().Keys(), px10Set);
    EXPECT_EQ(Px20().Keys(), px20Set);
    const std::regex lines("PX-10  " + std::regex_replace(PathOf(Px10()), std::regex(R"([\[\].])"), R"(\$&)") +
                           "  usb [0-9.-]+  stored, verified\nPX-20  " +
                           std::regex_replace(PathOf(Px20()), std::regex(R"([\[\].])"), R"(\$&)") +
                           "  usb [0-9.-]+  stored, verified\n");
    EXPECT_TRUE(std::regex_match(set.out, lines)) << set.out;
}

struct SilentCase {
    const char *fault;
    std::vector<std::string> wire;  // requests the remote received
    const char *says;
    milliseconds atLeast;
};

void PrintTo(const SilentCase &c, std::ostream *out)
{
    *out << c.fault;
}

class VelorinctlSilentRemote : public Velorinctl, public ::testing::WithParamInterface<SilentCase> {};

// A remote that stops answering: the transfer-failure status after the
// answer waits, and the remote keeps the keys it had.
TEST_P(VelorinctlSilentRemote, FailsTheSetAndKeepsTheOldKeys)
{
    const SilentCase &c = GetParam();
    Px20().SetFault(c.fault);
    const auto start = Clock::now();
    const ProbeResult set = Ctl({"set", "--model", "px20", "play/pause", "Ctrl+Shift+F5"});
    const auto took = Clock::now() - start;
    EXPECT_EQ(set.status, kExitTransfer) << set.out << set.err;
    EXPECT_NE(set.err.find(c.says), std::string::npos) << set.err;
    EXPECT_TRUE(set.out.empty()) << set.out;
    EXPECT_GE(took, c.atLeast);
    EXPECT_EQ(Px20().Log(), c.wire);
    EXPECT_EQ(Px20().Keys(), kPx20Factory);
}

INSTANTIATE_TEST_SUITE_P(
    Rig, VelorinctlSilentRemote,
    ::testing::Values(
        // Silent from the start: the set fails on reading the keys it keeps and stores nothing.
        SilentCase{"silent", {FetchOnWire()}, "cannot read the remote's keys: no answer within 3 s", kWaitAtLeast},
        // Silent from the store on: the store and its read-back go unanswered.
        SilentCase{"silent after 1",
                   {FetchOnWire(), StoreOnWire("00004B033E0005003E00520051000000"), FetchOnWire()},
                   "the remote did not take the keys: no answer within 3 s; reading them back failed",
                   2 * kWaitAtLeast}));

// The program (Dovrane.dll, storing and fetching with 5 ms pauses) and
// velorinctl (set: fetch, store, fetch) at one remote. Every open hidraw node
// gets every answer, so the two must take turns: one's request may go out
// only after the other's answer came. The remote answers after 40 ms, as a
// real one takes a moment, which leaves room for the other's request unless
// they take turns. Both store the factory block, so every fetch must give it.
// The program transfers back to back: velorinctl must still get its turn
// (never "busy", status 7) and hold it for its whole set.
using TwoProcesses = Velorinctl;

TEST_F(TwoProcesses, TakeTurnsAndNeitherSeesAFailedTransfer)
{
    const RemoteFirmware &remote = Px20();
    remote.SetFault("late=40");
    std::atomic<bool> hammering{true};
    ProbeResult hammer;
    std::thread program([&] {
        hammer = RunAs(0, 0, {KERNEL_HAMMER, std::to_string(kPx20), "25", kPx20Factory});
        hammering = false;
    });
    std::vector<ProbeResult> runs;
    std::chrono::steady_clock::duration longestRun{};
    while (hammering) {
        const auto start = std::chrono::steady_clock::now();
        runs.push_back(Ctl({"set", "1", "Page Up"}));
        longestRun = std::max(longestRun, std::chrono::steady_clock::now() - start);
    }
    program.join();

    ASSERT_EQ(hammer.status, 0) << hammer.out << hammer.err;
    int transfers = -1;
    int failed = -1;
    int longestTransferMs = -1;
    const std::size_t summary = hammer.out.rfind("transfers=");
    ASSERT_NE(summary, std::string::npos) << hammer.out;
    ASSERT_EQ(std::sscanf(hammer.out.c_str() + summary, "transfers=%d failed=%d longest_ms=%d", &transfers, &failed,
                          &longestTransferMs),
              3)
        << hammer.out;
    // The fairness figures: turns each process had, and the longest each took.
    RecordProperty("program_transfers", transfers);
    RecordProperty("program_longest_transfer_ms", longestTransferMs);
    RecordProperty("velorinctl_runs", static_cast<int>(runs.size()));
    RecordProperty("velorinctl_longest_run_ms",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(longestRun).count()));
    std::printf("fairness: program %d transfers, longest %d ms; velorinctl %zu sets, longest run %lld ms\n", transfers,
                longestTransferMs, runs.size(),
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(longestRun).count()));
    EXPECT_EQ(failed, 0) << hammer.out;
    EXPECT_GE(transfers, 50) << "the program hardly ran";
    ASSERT_GE(runs.size(), 2u) << "velorinctl ran beside the program only " << runs.size() << " time(s)";
    for (const ProbeResult &run : runs) {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "PX-20 at " + PathOf(remote) + "\n" + kPx20FactoryKeys);
    }

    // On the wire: request, answer, request, answer; none lost, none added.
    const std::vector<std::string> wire = remote.Wire();
    std::size_t requests = 0;
    std::size_t unanswered = 0;
    std::size_t outOfTurn = 0;
    for (const std::string &line : wire) {
        if (line.rfind("in ", 0) != 0) {
            unanswered -= unanswered > 0 ? 1 : 0;
            continue;
        }
        ++requests;
        if (unanswered++ > 0 && outOfTurn++ == 0)
            ADD_FAILURE() << "request " << requests << " went out unanswered ones before it";
    }
    EXPECT_EQ(outOfTurn, 0u) << "requests that went out before the answer to the one before";
    EXPECT_EQ(requests, static_cast<std::size_t>(transfers) + 3 * runs.size());
    EXPECT_EQ(remote.Keys(), kPx20Factory);
}

}  // namespace
}  // namespace kernel_rig

// --all over scripted remotes: each remote's own result, and one status for
// the run: 0 when every remote holds the new keys, else the status its
// failed remotes share, or that of a failed transfer when theirs differ.
#include "commands.h"
#include "exit_codes.h"
#include "fake_answer.h"
#include "fake_hid_bus.h"
#include "remote_session.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using dovrane::testing::FakeHidBus;
using dovrane::testing::RemoteInterface;
using velorinctl_test::Answer;

#ifdef _WIN32
constexpr int kAccessDenied = ERROR_ACCESS_DENIED;
#else
constexpr int kAccessDenied = EACCES;
#endif

enum class Behaves {
    Stores,  // takes the block and answers its read back with it
    Busy,  // another program keeps it busy: nothing is sent
    Silent,  // answers nothing
    Denied,  // cannot be opened for lack of permission
};

struct RunCase {
    const char *name;
    std::vector<Behaves> remotes;  // PX-20s
    int status;
    std::vector<const char *> codes;  // of each remote's error; "" for stored
};

std::ostream &operator<<(std::ostream &os, const RunCase &c)
{
    return os << c.name;
}

class AllRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(AllRunTest, GivesEachRemoteItsResultAndTheRunOneStatus)
{
    const RunCase &c = GetParam();
    FakeHidBus bus;
    const KeyDataBlock factory = DefaultKeyDataBlock(Model::Px20);
    for (std::size_t i = 0; i < c.remotes.size(); ++i) {
        const std::string path = "remote-" + std::to_string(i + 1);
        auto &iface = bus.Add(RemoteInterface(1, path));
        if (c.remotes[i] == Behaves::Denied) iface.ioOpenErrno = kAccessDenied;
        auto &remote = bus.Remote(path);
        if (c.remotes[i] == Behaves::Busy) remote.lockResult = dovrane::TransferLockResult::Busy;
        if (c.remotes[i] == Behaves::Stores) {
            remote.AnswerNext(Answer(factory, true));
            remote.AnswerNext(Answer(factory, true));
        }
    }
    dovrane::Library library{bus};
    velorinctl::RemoteSession session{library};
    std::ostringstream out;
    std::ostringstream err;
    velorinctl::RemoteChoice all;
    all.all = true;
    EXPECT_EQ(velorinctl::DefaultsCommand(session, all, {out, err, true}), c.status) << err.str();

    const auto document = nlohmann::json::parse(out.str());
    ASSERT_EQ(document["remotes"].size(), c.remotes.size()) << out.str();
    bool anyFailed = false;
    for (std::size_t i = 0; i < c.remotes.size(); ++i) {
        const auto &remote = document["remotes"][i];
        SCOPED_TRACE(remote.dump());
        const std::string code = c.codes[i];
        EXPECT_EQ(remote["result"], code.empty() ? "stored" : "failed");
        if (!code.empty()) {
            EXPECT_EQ(remote["error"]["code"], code);
            EXPECT_NE(err.str().find("PX-20 at " + remote["path"].get<std::string>() + ": "), std::string::npos)
                << "named: " << err.str();
            anyFailed = true;
        }
        if (c.remotes[i] == Behaves::Stores) {
            // The store and its read back in one turn of this remote's own.
            const auto &steps = bus.Remote(remote["path"]).steps;
            EXPECT_EQ(std::count(steps.begin(), steps.end(), "lock"), 1);
            EXPECT_EQ(std::count(steps.begin(), steps.end(), "unlock"), 1);
            EXPECT_EQ(bus.Remote(remote["path"]).sentReports.size(), 2u) << "a store and its read back";
        }
        if (c.remotes[i] == Behaves::Busy) {
            EXPECT_TRUE(bus.Remote(remote["path"]).sentReports.empty()) << "nothing sent to a busy remote";
        }
    }
    EXPECT_EQ(document.contains("error"), anyFailed);
    if (anyFailed) {
        EXPECT_EQ(document["error"]["code"], "some-remotes-failed");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, AllRunTest,
    ::testing::Values(
        RunCase{"EveryOneStores", {Behaves::Stores, Behaves::Stores}, velorinctl::kExitSuccess, {"", ""}},
        RunCase{"OneBusy", {Behaves::Stores, Behaves::Busy, Behaves::Stores}, velorinctl::kExitBusy, {"", "busy", ""}},
        RunCase{"AllBusy", {Behaves::Busy, Behaves::Busy}, velorinctl::kExitBusy, {"busy", "busy"}},
        RunCase{"BusyAndSilent",
                {Behaves::Busy, Behaves::Stores, Behaves::Silent},
                velorinctl::kExitTransfer,
                {"busy", "", "transfer-failed"}},
        RunCase{"OneDenied", {Behaves::Denied, Behaves::Stores}, velorinctl::kExitAccessDenied, {"access-denied", ""}}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace

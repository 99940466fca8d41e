// The Windows Dovrane.dll under wine, inside the guest: velorinctl.exe
// (which loads the DLL from its own folder) finds the remotes through wine's
// HID stack (winebus.sys reading hidraw), fetches and stores, and meets a
// remote that leaves a request unanswered. The scenario names wine and the
// program (RIG_WINE, RIG_WINE_VELORINCTL) and keeps a wine server running
// with a prefix made on the host (WINEPREFIX).
#include "checks_fixture.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cctype>
#include <map>
#include <thread>

namespace kernel_rig {
namespace {

std::string Lowered(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Required(const char *name)
{
    const char *value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        throw std::runtime_error(std::string(name) + " is not set: run these checks through the wine scenario");
    return value;
}

std::vector<std::string> Codes(const nlohmann::json &shown)
{
    std::vector<std::string> codes;
    for (const auto &key : shown.at("keys"))
        codes.push_back(key.at("code"));
    return codes;
}

class WineVelorinctl : public RigTest {
protected:
    void SetUp() override
    {
        RigTest::SetUp();
        dovrane.reset();  // velorinctl.exe opens the remotes, not this process
    }

    // velorinctl.exe under wine; wine writes the program's lines as they are,
    // but a console may add carriage returns, which the checks do not judge.
    static ProbeResult Ctl(std::vector<std::string> args)
    {
        args.insert(args.begin(), {Required("RIG_WINE"), Required("RIG_WINE_VELORINCTL")});
        ProbeResult result = RunAs(0, 0, args);
        std::erase(result.out, '\r');
        std::erase(result.err, '\r');
        return result;
    }

    // The paths the library lists under wine, by model name.
    std::map<std::string, std::string> ListedPaths()
    {
        const ProbeResult list = Ctl({"list", "--json"});
        EXPECT_EQ(list.status, 0) << list.err;
        std::map<std::string, std::string> paths;
        const auto document = nlohmann::json::parse(list.out);
        EXPECT_EQ(document.at("format"), "velorinctl-list");
        for (const auto &remote : document.at("remotes")) {
            EXPECT_TRUE(remote.at("openable").get<bool>()) << remote;
            paths[remote.at("model")] = remote.at("path");
            locations[remote.at("model")] = remote.at("location").is_string() ? remote.at("location") : "";
        }
        return paths;
    }
    // What list showed beside each path, by model name (ListedPaths fills it).
    std::map<std::string, std::string> locations;
};

// Wine's HID stack names each interface as Windows does, so the library
// tells the configuration interface by "&mi_01" and lists it alone.
TEST_F(WineVelorinctl, ListsTheConfigurationInterfaceOfEachRemote)
{
    const std::map<std::string, std::string> paths = ListedPaths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_NE(Lowered(paths.at("PX-10")).find("vid_0ef5&pid_3013&mi_01"), std::string::npos) << paths.at("PX-10");
    EXPECT_NE(Lowered(paths.at("PX-20")).find("vid_0ef5&pid_3014&mi_01"), std::string::npos) << paths.at("PX-20");
    // Beside each path its HID device instance, one of its own.
    for (const auto &[model, location] : locations)
        EXPECT_EQ(location.rfind("instance ", 0), 0u) << model << ": " << location;
    EXPECT_NE(locations.at("PX-10"), locations.at("PX-20"));
    for (const RemoteFirmware &remote : remotes)
        EXPECT_TRUE(remote.Log().empty()) << "listing sends nothing";
}

// Opened by model or by the listed path, each remote answers one fetch with
// its factory block, and only the remote asked sees a request.
TEST_F(WineVelorinctl, ShowFetchesTheFactoryKeysOnce)
{
    const ProbeResult px20 = Ctl({"show", "--json", "--model", "px20"});
    ASSERT_EQ(px20.status, 0) << px20.err;
    EXPECT_EQ(Codes(nlohmann::json::parse(px20.out)),
              (std::vector<std::string>{"004B", "004E", "0005", "003E", "0052", "0051"}));
    EXPECT_EQ(Px20().Log(), std::vector<std::string>{FetchOnWire()});
    EXPECT_TRUE(Px10().Log().empty()) << "the other remote is not asked";

    const std::string px10Path = ListedPaths().at("PX-10");
    const ProbeResult px10 = Ctl({"show", "--json", "--device", px10Path});
    ASSERT_EQ(px10.status, 0) << px10.err;
    const auto shown = nlohmann::json::parse(px10.out);
    EXPECT_EQ(shown.at("model"), "PX-10");
    EXPECT_EQ(shown.at("path"), px10Path);
    EXPECT_EQ(Codes(shown), (std::vector<std::string>{"004E", "003E", "0005", "004B", "0051", "0052"}));
    EXPECT_EQ(Px10().Log(), std::vector<std::string>{FetchOnWire()});
}

// Fetch, store, fetch on the wire; the remote holds the new block afterwards.
TEST_F(WineVelorinctl, SetStoresTheNewBlock)
{
    const ProbeResult set = Ctl({"set", "--model", "px20", "play/pause", "Ctrl+Shift+F5", "stop", "page down"});
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_NE(set.out.find(kSetKeys), std::string::npos) << set.out;
    EXPECT_EQ(Px20().Log(), (std::vector<std::string>{FetchOnWire(), StoreOnWire(kSetBlock), FetchOnWire()}));
    EXPECT_EQ(Px20().Keys(), kSetBlock);
    EXPECT_TRUE(Px10().Log().empty());
}

// The remote leaves the store unanswered and answers again from the next
// request on: the store fails after the 3 s wait, the read cancelled, and the
// read-back in the same process gets the remote's answer to itself — the
// remote's old keys — rather than nothing or a stale read.
TEST_F(WineVelorinctl, UnansweredStoreFailsAfterTheWaitAndTheNextCallWorks)
{
    const RemoteFirmware &remote = Px20();
    remote.SetFault("silent after 1");
    std::atomic<bool> running{true};
    Clock::time_point storeSeen{};
    Clock::time_point readBackSeen{};
    // The store is the second request; once it arrived the remote answers again.
    std::string watcherError;
    std::thread watcher([&] {
        try {
            while (running && remote.Log().size() < 2)
                std::this_thread::sleep_for(milliseconds(20));
            storeSeen = Clock::now();
            remote.SetFault("none");
            while (running && remote.Log().size() < 3)
                std::this_thread::sleep_for(milliseconds(20));
            readBackSeen = Clock::now();
        } catch (const std::exception &error) {
            watcherError = error.what();  // the firmware's socket failed
        }
    });
    const ProbeResult set = Ctl({"set", "--model", "px20", "play/pause", "Ctrl+Shift+F5"});
    running = false;
    watcher.join();
    ASSERT_EQ(watcherError, "");

    EXPECT_EQ(set.status, kExitTransfer) << set.out << set.err;
    EXPECT_NE(
        set.err.find(std::string("the remote did not take the keys: no answer within 3 s; it holds ") + kPx20Factory),
        std::string::npos)
        << set.err;
    EXPECT_EQ(remote.Log(), (std::vector<std::string>{FetchOnWire(), StoreOnWire("00004B033E0005003E00520051000000"),
                                                      FetchOnWire()}));
    EXPECT_EQ(remote.Keys(), kPx20Factory);
    const auto waited = std::chrono::duration_cast<milliseconds>(readBackSeen - storeSeen);
    RecordProperty("store_to_read_back_ms", static_cast<int>(waited.count()));
    EXPECT_GE(waited, kWaitAtLeast - milliseconds(100)) << "the store's answer wait, seen from the remote";
    EXPECT_LE(waited, kWaitAtMost);
}

}  // namespace
}  // namespace kernel_rig

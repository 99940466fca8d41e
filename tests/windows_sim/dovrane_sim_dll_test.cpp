// Dovrane.dll on Windows against pxsim over loopback TCP: loaded by its full
// file name as the program loads it, with DOVRANE_SIM naming pxsim's port.
// Fetch, store, every fault, and plug and unplug reaching a window as
// WM_DEVICECHANGE. The pxsim server is started by the script that runs this
// program; the test plugs and faults its remotes over the same port.
#include "dovrane_api.h"
#include "fault_cases.h"
#include "library_loader.h"
#include "sim_control.h"
#include "sim_protocol.h"

#include <windows.h>

#include <dbt.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using KeyBlock = std::array<uint8_t, 16>;

constexpr const char *kPx10Factory = "00004E003E0005004B00510052000000";
constexpr const char *kCustomBlock = "000106000745010008000904F0280000";
constexpr uint8_t kUntouched = 0xAA;

std::string ExecutableDirectory()
{
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string text(path, length);
    return text.substr(0, text.find_last_of("\\/"));
}

KeyBlock BlockFromHex(const char *hex)
{
    KeyBlock block{};
    auto bytes = pxsim::ParseHexBytes(hex, block.size());
    std::copy(bytes->begin(), bytes->end(), block.begin());
    return block;
}

std::string Hex(const KeyBlock &block)
{
    return pxsim::HexBytes(block.data(), block.size(), false);
}

class DovraneOverTcp : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto endpoint = SimControl::FromEnvironment();
        ASSERT_TRUE(endpoint) << "DOVRANE_SIM must name pxsim's TCP port";
        sim.emplace(*endpoint);
        ASSERT_EQ(sim->Request("unplug all"), "");
        library = LoadLibraryFromDirectory(ExecutableDirectory(), "Dovrane.dll");
        ASSERT_NE(library, nullptr) << "Dovrane.dll did not load: error " << GetLastError();
        ASSERT_TRUE(BindDovraneApi(api, [&](const char *name) { return FindLibraryExport(library, name); }));
    }
    void TearDown() override
    {
        if (library != nullptr) {
            api.CloseDevice();
            FreeLibraryHandle(library);
        }
    }

    // Plugs a PX-10 and opens it through the library; its ID.
    std::string PlugAndOpen()
    {
        std::string id = sim->PlugRemote(false);
        EXPECT_NE(id, "error");
        EXPECT_EQ(api.EnumDevice(0), 1);
        EXPECT_EQ(api.OpenDevice(0, 0), 1);
        return id;
    }

    std::optional<SimControl> sim;
    LibraryHandle library = nullptr;
    DovraneApi api;
};

TEST_F(DovraneOverTcp, FetchesAndStoresTheKeyBlock)
{
    const std::string id = PlugAndOpen();
    KeyBlock block{};
    ASSERT_EQ(api.ReadKeyData(block.data()), 1);
    EXPECT_EQ(Hex(block), kPx10Factory);
    const KeyBlock custom = BlockFromHex(kCustomBlock);
    ASSERT_EQ(api.WriteKeyData(custom.data()), 1);
    EXPECT_EQ(sim->Request("keys " + id), kCustomBlock);
    EXPECT_EQ(api.IsPluginDevice(0), 1);
}

class DovraneFaultOverTcp : public DovraneOverTcp, public ::testing::WithParamInterface<FaultCase> {};

// Each fault gives its result at once, leaves the block untouched when the
// fetch fails, and the next exchange after it is clean.
TEST_P(DovraneFaultOverTcp, GivesExpectedResultAndNextCallIsClean)
{
    const FaultCase &c = GetParam();
    const std::string id = PlugAndOpen();
    ASSERT_EQ(sim->Request("fault " + id + " " + c.fault), "");
    KeyBlock block;
    block.fill(kUntouched);
    const auto start = Clock::now();
    EXPECT_EQ(api.ReadKeyData(block.data()), c.readResult);
    if (c.readResult == 0) {
        KeyBlock untouched;
        untouched.fill(kUntouched);
        EXPECT_EQ(block, untouched);
    }
    const KeyBlock custom = BlockFromHex(kCustomBlock);
    EXPECT_EQ(api.WriteKeyData(custom.data()), c.writeResult);
    EXPECT_LT(Clock::now() - start, kAtOnce);
    EXPECT_EQ(sim->Request("keys " + id), c.stores ? kCustomBlock : kPx10Factory);

    ASSERT_EQ(sim->Request("fault " + id + " none"), "");
    KeyBlock after{};
    ASSERT_EQ(api.ReadKeyData(after.data()), 1);
    EXPECT_EQ(Hex(after), c.stores ? kCustomBlock : kPx10Factory);
}

INSTANTIATE_TEST_SUITE_P(Faults, DovraneFaultOverTcp, ::testing::ValuesIn(kImmediateFaults),
                         [](const auto &info) { return FaultTestName(info.param); });

TEST_F(DovraneOverTcp, SilentRemoteTimesOutAfterThreeSecondsAndTheNextCallIsClean)
{
    const std::string id = PlugAndOpen();
    ASSERT_EQ(sim->Request("fault " + id + " silent"), "");
    KeyBlock block;
    block.fill(kUntouched);
    auto start = Clock::now();
    EXPECT_EQ(api.ReadKeyData(block.data()), 0);
    auto waited = Clock::now() - start;
    EXPECT_GE(waited, milliseconds(2900));
    EXPECT_LT(waited, milliseconds(4500));
    EXPECT_EQ(block[5], kUntouched);
    const KeyBlock custom = BlockFromHex(kCustomBlock);
    start = Clock::now();
    EXPECT_EQ(api.WriteKeyData(custom.data()), 0);
    waited = Clock::now() - start;
    EXPECT_GE(waited, milliseconds(2900));
    EXPECT_LT(waited, milliseconds(4500));
    EXPECT_EQ(sim->Request("keys " + id), kPx10Factory);  // a silent remote does not act

    ASSERT_EQ(sim->Request("fault " + id + " none"), "");
    start = Clock::now();
    ASSERT_EQ(api.ReadKeyData(block.data()), 1);
    EXPECT_LT(Clock::now() - start, kAtOnce);
    EXPECT_EQ(Hex(block), kPx10Factory);
}

// An answer that comes after the wait is not taken as the answer to the next
// request: the next fetch returns what the remote holds now.
TEST_F(DovraneOverTcp, LateAnswerIsNotTakenByTheNextRequest)
{
    const std::string id = PlugAndOpen();
    ASSERT_EQ(sim->Request("fault " + id + " late=3300"), "");
    KeyBlock block{};
    const auto start = Clock::now();
    EXPECT_EQ(api.ReadKeyData(block.data()), 0);
    EXPECT_GE(Clock::now() - start, milliseconds(2900));
    // Let the stale answer (the factory block) arrive and wait in the queue.
    std::this_thread::sleep_until(start + milliseconds(3600));
    ASSERT_EQ(sim->Request("keys " + id + " " + kCustomBlock), "");
    ASSERT_EQ(sim->Request("fault " + id + " none"), "");
    ASSERT_EQ(api.ReadKeyData(block.data()), 1);
    EXPECT_EQ(Hex(block), kCustomBlock);
}

TEST_F(DovraneOverTcp, UnplugOnRequestFailsAtOnceAndDropsTheRemote)
{
    const std::string id = PlugAndOpen();
    ASSERT_EQ(sim->Request("fault " + id + " unplug-on-request"), "");
    KeyBlock block;
    block.fill(kUntouched);
    const auto start = Clock::now();
    EXPECT_EQ(api.ReadKeyData(block.data()), 0);
    EXPECT_LT(Clock::now() - start, kAtOnce);
    EXPECT_EQ(block[0], kUntouched);
    EXPECT_EQ(api.EnumDevice(0), 0);
    EXPECT_EQ(api.IsPluginDevice(0), 0);
}

// --- hot-plug as WM_DEVICECHANGE -------------------------------------------------

struct Broadcast {
    WPARAM type;
    std::string path;
};

std::vector<Broadcast> g_broadcasts;
DWORD g_windowThread = 0;
bool g_wrongThread = false;
// How long the window takes over each broadcast, as a program's device check may.
DWORD g_handlingMs = 0;

LRESULT CALLBACK RecordDeviceChange(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DEVICECHANGE) {
        Sleep(g_handlingMs);
        g_wrongThread = g_wrongThread || GetCurrentThreadId() != g_windowThread;
        const auto *header = reinterpret_cast<const DEV_BROADCAST_HDR *>(lParam);
        if (header != nullptr && header->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE) {
            const auto *record = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_A *>(lParam);
            g_broadcasts.push_back({wParam, record->dbcc_name});
        }
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A message-only window of the test's own class (wine without a display
// makes no top-level window), recording every device broadcast.
class RecordingWindow {
public:
    RecordingWindow()
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = RecordDeviceChange;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "velorin-sim-notify-test";
        RegisterClassA(&windowClass);
        m_window = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   windowClass.hInstance, nullptr);
        g_broadcasts.clear();
        g_windowThread = GetCurrentThreadId();
        g_wrongThread = false;
        g_handlingMs = 0;
    }
    ~RecordingWindow() { DestroyWindow(m_window); }
    HWND Get() const { return m_window; }

    // Takes messages in until `count` broadcasts arrived or `wait` passed.
    bool PumpUntil(std::size_t count, milliseconds wait)
    {
        const auto end = Clock::now() + wait;
        while (g_broadcasts.size() < count && Clock::now() < end) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&message);
        }
        return g_broadcasts.size() >= count;
    }

private:
    HWND m_window;
};

// Once the registration has ended, a further plug never reaches the window.
void ExpectNoMoreBroadcasts(RecordingWindow &window, SimControl &sim)
{
    const std::size_t delivered = g_broadcasts.size();
    sim.PlugRemote(true);
    window.PumpUntil(delivered + 1, milliseconds(1000));
    EXPECT_EQ(g_broadcasts.size(), delivered);
}

TEST_F(DovraneOverTcp, PlugAndUnplugReachTheWindowInItsOwnThread)
{
    RecordingWindow window;
    ASSERT_NE(window.Get(), nullptr);
    api.RegisterDeviceNotify(window.Get());
    const std::string id = sim->PlugRemote(false);
    ASSERT_TRUE(window.PumpUntil(1, milliseconds(5000)));
    ASSERT_EQ(sim->Request("unplug " + id), "");
    ASSERT_TRUE(window.PumpUntil(2, milliseconds(5000)));
    const std::string path = pxsim::DevicePath(static_cast<uint32_t>(std::stoul(id)));
    EXPECT_EQ(g_broadcasts[0].type, static_cast<WPARAM>(DBT_DEVICEARRIVAL));
    EXPECT_EQ(g_broadcasts[0].path, path);
    EXPECT_EQ(g_broadcasts[1].type, static_cast<WPARAM>(DBT_DEVICEREMOVECOMPLETE));
    EXPECT_EQ(g_broadcasts[1].path, path);
    EXPECT_FALSE(g_wrongThread);
    api.UnRegisterDeviceNotify();
}

// A window slow over each event (far longer than the watcher's short waits)
// still sees each event once.
TEST_F(DovraneOverTcp, ASlowWindowSeesEachEventOnce)
{
    RecordingWindow window;
    g_handlingMs = 600;
    api.RegisterDeviceNotify(window.Get());
    const std::string id = sim->PlugRemote(false);
    ASSERT_EQ(sim->Request("unplug " + id), "");
    ASSERT_TRUE(window.PumpUntil(2, milliseconds(10000)));
    window.PumpUntil(3, milliseconds(1500));  // time for any second sending of either
    api.UnRegisterDeviceNotify();
    ASSERT_EQ(g_broadcasts.size(), 2u);
    EXPECT_EQ(g_broadcasts[0].type, static_cast<WPARAM>(DBT_DEVICEARRIVAL));
    EXPECT_EQ(g_broadcasts[1].type, static_cast<WPARAM>(DBT_DEVICEREMOVECOMPLETE));
}

// An event on its way while the window's thread cancels: the cancel takes it
// in or drops it, returns at once, and nothing arrives afterwards.
TEST_F(DovraneOverTcp, CancellingWhileAnEventIsOnItsWayNeitherHangsNorDeliversLater)
{
    RecordingWindow window;
    api.RegisterDeviceNotify(window.Get());
    sim->PlugRemote(false);
    Sleep(300);  // the watcher is now waiting for the window
    const auto start = Clock::now();
    api.UnRegisterDeviceNotify();
    EXPECT_LT(Clock::now() - start, milliseconds(2000));
    ExpectNoMoreBroadcasts(window, *sim);
}

// The library unloads with a registration in place and an event pending: no
// hang, and the window is never called afterwards.
TEST_F(DovraneOverTcp, UnloadingWithARegistrationLeavesTheWindowAlone)
{
    RecordingWindow window;
    api.RegisterDeviceNotify(window.Get());
    sim->PlugRemote(false);
    Sleep(300);
    const auto start = Clock::now();
    FreeLibraryHandle(library);
    library = nullptr;
    EXPECT_LT(Clock::now() - start, milliseconds(2000));
    ExpectNoMoreBroadcasts(window, *sim);
}

// A program that ends without unregistering, an event on its way: the
// library's teardown at process exit finds the watcher already ended by the
// system and must not wait for it.
TEST(DovraneProcessExit, WithARegistrationInPlaceEndsAtOnce)
{
    const std::string program = ExecutableDirectory() + "\\exit_while_registered.exe";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string commandLine = "\"" + program + "\"";
    ASSERT_TRUE(CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process))
        << "error " << GetLastError();
    const DWORD waited = WaitForSingleObject(process.hProcess, 15000);
    DWORD status = STILL_ACTIVE;
    GetExitCodeProcess(process.hProcess, &status);
    if (waited != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(waited, WAIT_OBJECT_0) << "the program still runs 15 s after returning from main";
    EXPECT_EQ(status, 0u);
}

}  // namespace

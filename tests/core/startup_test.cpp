// The start, written once for both front ends: the program's (lock, library,
// exports, window, end) and the main window's (state, registration, fonts,
// window shown, slot pictures, first device check, title), in their order.
#include "core_fixture.h"
#include "program_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A front end that writes down each step of the window's start; the fake
// Dovrane's calls go into the same list.
class StartupHost : public RecordingHost {
public:
    void PrepareWindow() override { Fake().calls.push_back("PrepareWindow"); }
    void CreateFonts() override { Fake().calls.push_back("CreateFonts"); }
    void ShowWindowFitted() override { Fake().calls.push_back("ShowWindowFitted"); }
    void LoadSlotPictures() override { Fake().calls.push_back("LoadSlotPictures"); }
    void SetTitle(const char *title) override { Fake().calls.push_back(std::string("SetTitle ") + title); }
};

TEST(WindowStartTest, StepsComeInOrderAndTheCheckBeforeTheTitle)
{
    ResetFake();
    ResetKeySlots();
    Fake().Plug(1);
    const DovraneApi api = FakeDovraneApi();
    StartupHost host;
    CVelorinDlgCore core(api, host);
    EXPECT_TRUE(core.OnInitDialog());
    EXPECT_TRUE(core.m_bInitDone);
    EXPECT_TRUE(core.IsRegistered());
    EXPECT_EQ(core.m_nDisplayState, DISPLAY_PX20);
    const std::vector<std::string> &calls = Fake().calls;
    ASSERT_GE(calls.size(), 7u);
    const std::vector<std::string> first(calls.begin(), calls.begin() + 5);
    EXPECT_EQ(first, (std::vector<std::string>{"PrepareWindow", "RegisterDeviceNotify", "CreateFonts",
                                               "ShowWindowFitted", "LoadSlotPictures"}));
    EXPECT_EQ(calls[5], "EnumDevice(0)");  // the first device check, after the window is shown
    EXPECT_EQ(calls.back(), "SetTitle Velorin v1.0 Beta");

    core.UnRegisterDeviceNotify();
    core.UnRegisterDeviceNotify();  // once only
    EXPECT_FALSE(core.IsRegistered());
    EXPECT_EQ(Fake().CountCalls("UnRegisterDeviceNotify"), 1);
    ResetKeySlots();
    ResetFake();
}

TEST(WindowStartTest, WithoutAStartThereIsNoRegistrationToCancel)
{
    ResetFake();
    const DovraneApi api = FakeDovraneApi();
    StartupHost host;
    CVelorinDlgCore core(api, host);
    core.UnRegisterDeviceNotify();
    EXPECT_EQ(Fake().CountCalls("UnRegisterDeviceNotify"), 0);
}

// A platform that writes down each step of the program's start.
class ProgramHost : public ProgramStartHost {
public:
    bool lockFree = true;
    bool libraryThere = true;
    const char *missingExport = nullptr;
    std::vector<std::string> steps;

    bool TakeSingleInstanceLock() override
    {
        steps.push_back("lock");
        return lockFree;
    }
    bool LoadDovrane() override
    {
        steps.push_back("load");
        return libraryThere;
    }
    void *FindDovraneExport(const char *name) override
    {
        if (missingExport && std::string(name) == missingExport) return nullptr;
        return reinterpret_cast<void *>(&ResetFake);  // any function: it is never called
    }
    void ShowStartupError(const char *text) override { steps.push_back(std::string("error: ") + text); }
    void PrepareServices() override { steps.push_back("services"); }
    void RunMainWindow(const DovraneApi &api) override
    {
        steps.push_back(api.ReadKeyData && HasKeyDataActions(api) ? "window" : "window without all exports");
    }
    void UnloadDovrane() override { steps.push_back("unload"); }
    void ReleaseSingleInstanceLock() override { steps.push_back("release"); }
};

struct ProgramStartCase {
    const char *name;
    bool lockFree;
    bool libraryThere;
    const char *missingExport;
    std::vector<std::string> steps;  // RunProgramStart's, then FinishProgram's
};

std::ostream &operator<<(std::ostream &out, const ProgramStartCase &c)
{
    return out << c.name;
}

class ProgramStartTest : public testing::TestWithParam<ProgramStartCase> {};

TEST_P(ProgramStartTest, StepsAndErrorsInOrder)
{
    const ProgramStartCase &c = GetParam();
    ProgramHost host;
    host.lockFree = c.lockFree;
    host.libraryThere = c.libraryThere;
    host.missingExport = c.missingExport;
    DovraneApi api;
    EXPECT_FALSE(RunProgramStart(host, api));  // false on every path
    EXPECT_EQ(FinishProgram(host), 0);
    EXPECT_EQ(host.steps, c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ProgramStartTest,
    testing::Values(
        ProgramStartCase{"AllThere", true, true, nullptr, {"lock", "load", "services", "window", "unload", "release"}},
        ProgramStartCase{"AnotherCopyRuns", false, true, nullptr, {"lock", "unload", "release"}},
        ProgramStartCase{"NoLibrary",
                         true,
                         false,
                         nullptr,
                         {"lock", "load", "error: Can't found m_hDovrane.dll", "unload", "release"}},
        ProgramStartCase{"LastExportMissing",
                         true,
                         true,
                         "ReadKeyData",
                         {"lock", "load", "error: Dovrane.dll Load Error!",
                          "error: Can't loading functions of m_hDovrane.dll", "unload", "release"}},
        // The two optional exports decide nothing: the window runs without them.
        ProgramStartCase{"OptionalExportMissing",
                         true,
                         true,
                         "BeginKeyDataAction",
                         {"lock", "load", "services", "window without all exports", "unload", "release"}}),
    [](const testing::TestParamInfo<ProgramStartCase> &info) { return std::string(info.param.name); });

}  // namespace

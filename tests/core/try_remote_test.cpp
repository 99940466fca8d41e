// Trying the remote: which combination arrives from a stream of key messages,
// and which key box answers it while no box is selected.
#include "arriving_combination.h"
#include "core_fixture.h"

#include <optional>
#include <ostream>
#include <vector>

namespace {

KeyMessage Down(uint32_t vk)
{
    return {WM_KEYDOWN, vk, false};
}
KeyMessage SysDown(uint32_t vk)
{
    return {WM_SYSKEYDOWN, vk, false};
}
KeyMessage Repeat(uint32_t vk)
{
    return {WM_KEYDOWN, vk, true};
}
KeyMessage Up(uint32_t vk)
{
    return {WM_KEYUP, vk, true};
}
KeyMessage SysUp(uint32_t vk)
{
    return {WM_SYSKEYUP, vk, true};
}

constexpr uint32_t kCtrl = 0x11, kShift = 0x10, kAlt = 0x12, kLeftWin = 0x5B, kRightWin = 0x5C;
constexpr uint32_t kRightCtrl = 0xA3, kLeftShift = 0xA0;
constexpr uint32_t kPageDown = 0x22, kF5 = 0x74, kB = 0x42, kA = 0x41, kTab = 0x09, kComma = 0xBC, kBreak = 0x03;
constexpr uint32_t kNumpad5 = 0x65;

struct ArrivalCase {
    const char *name;
    std::vector<KeyMessage> messages;
    std::vector<KeyCode> arrived;  // in order
};

std::ostream &operator<<(std::ostream &os, const ArrivalCase &c)
{
    return os << c.name;
}

const std::vector<ArrivalCase> kArrivals = {
    {"APlainKeyArrivesOnItsPress", {Down(kPageDown), Up(kPageDown)}, {{0x00, 0x4E}}},
    {"ModifiersThenKey",
     {Down(kCtrl), Down(kShift), Down(kF5), Up(kF5), Up(kShift), Up(kCtrl)},
     {{KC_CTRL | KC_SHIFT, 0x3E}}},
    {"SidedModifiersAsAHookNamesThem", {Down(kRightCtrl), Down(kB), Up(kB), Up(kRightCtrl)}, {{KC_CTRL, 0x05}}},
    {"AltKeysComeAsSystemKeys", {SysDown(kAlt), SysDown(kTab), SysUp(kTab), SysUp(kAlt)}, {{KC_ALT, 0x2B}}},
    {"AKeypadKeyIsItsOwnKey", {Down(kNumpad5), Up(kNumpad5)}, {{0x00, 0x5D}}},
    {"AutoRepeatArrivesOnce", {Down(kB), Repeat(kB), Repeat(kB), Up(kB)}, {{0x00, 0x05}}},
    {"OneHeldModifierServesSeveralKeys",
     {Down(kLeftShift), Down(kA), Up(kA), Down(kB), Up(kB), Up(kLeftShift)},
     {{KC_SHIFT, 0x04}, {KC_SHIFT, 0x05}}},
    {"TheWindowsKeyAloneArrivesWhenReleased", {Down(kLeftWin), Up(kLeftWin)}, {{KC_WIN, 0x00}}},
    {"CtrlAndTheRightWindowsKeyAlone",
     {Down(kCtrl), Down(kRightWin), Up(kCtrl), Up(kRightWin)},
     {{KC_CTRL | KC_WIN, 0x00}}},
    {"WindowsWithAKeyKeepsItsBit", {Down(kLeftWin), Down(kB), Up(kB), Up(kLeftWin)}, {{KC_WIN, 0x05}}},
    {"CtrlAloneArrivesWhenReleased", {Down(kCtrl), Repeat(kCtrl), Up(kCtrl)}, {{KC_CTRL, 0x00}}},
    // A key with no KeyTable row: no box can hold it, and its modifiers were
    // not pressed alone.
    {"AKeyWithoutANameCompletesNothing", {Down(kCtrl), Down(kComma), Up(kComma), Up(kCtrl)}, {}},
    {"CtrlBreakIsNoCombination", {Down(kCtrl), Down(kBreak), Up(kBreak), Up(kCtrl)}, {}},
    // Alt went down in another window (Alt+Tab back to this one).
    {"AReleaseOfAModifierNotSeenGoingDown", {SysUp(kAlt), Down(kB), Up(kB)}, {{0x00, 0x05}}},
    {"AKeyReleasedAloneIsNothing", {Up(kB)}, {}},
};

class ArrivingCombinationTest : public ::testing::TestWithParam<ArrivalCase> {};

TEST_P(ArrivingCombinationTest, ArrivesAsTheBoxWouldHoldIt)
{
    ArrivingCombination arriving;
    std::vector<KeyCode> arrived;
    for (const KeyMessage &msg : GetParam().messages) {
        if (const std::optional<KeyCode> code = arriving.Feed(msg)) arrived.push_back(*code);
    }
    ASSERT_EQ(arrived.size(), GetParam().arrived.size());
    for (size_t i = 0; i < arrived.size(); ++i) {
        EXPECT_EQ(arrived[i].mods, GetParam().arrived[i].mods) << "combination " << i;
        EXPECT_EQ(arrived[i].usage, GetParam().arrived[i].usage) << "combination " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, ArrivingCombinationTest, ::testing::ValuesIn(kArrivals),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ArrivingCombinationResetTest, ModifiersHeldBeforeAResetAreForgotten)
{
    ArrivingCombination arriving;
    EXPECT_FALSE(arriving.Feed(Down(kCtrl)));
    arriving.Reset();  // Ctrl's release goes to another window
    const std::optional<KeyCode> code = arriving.Feed(Down(kB));
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, (KeyCode{0x00, 0x05}));
}

// The window with a PX-10 open, its factory keys in the boxes (slot 0 Page
// Down, 1 F5, 2 B, 3 Page Up, 4 Down Arrow, 5 Up Arrow) and no box selected.
class TryRemoteTest : public CoreTest {
protected:
    TryRemoteTest()
    {
        PlugAndCheck(0);
        host.Clear();
    }
    // Presses and releases the keys, in order down and in reverse up.
    std::vector<bool> Type(std::initializer_list<uint32_t> keys)
    {
        std::vector<bool> consumed;
        for (uint32_t vk : keys)
            consumed.push_back(core.PreTranslateMessage(Down(vk)));
        for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
            consumed.push_back(core.PreTranslateMessage(Up(*it)));
        return consumed;
    }
    std::vector<HostCall> CallsOf(HostCall::Kind kind) const
    {
        std::vector<HostCall> found;
        for (const HostCall &call : host.calls) {
            if (call.kind == kind) found.push_back(call);
        }
        return found;
    }
};

TEST_F(TryRemoteTest, ATypedPageDownFlashesThePageDownBoxUntilTheTimerEnds)
{
    const std::vector<bool> consumed = Type({kPageDown});
    EXPECT_EQ(consumed, (std::vector<bool>{false, false}));  // the window still sees the key
    EXPECT_EQ(core.FlashingSlots(), 1u << 0);
    // Started with the press and again with the release, which it lasts beyond.
    const std::vector<HostCall> timers = CallsOf(HostCall::StartFlashTimer);
    ASSERT_EQ(timers.size(), 2u);
    EXPECT_EQ(timers[1].state, CVelorinDlgCore::kFlashMilliseconds);
    const std::vector<HostCall> announced = CallsOf(HostCall::AnnounceFlash);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].state, 0);
    // Which key of the remote answered (as the PX-10's picture shows it) and what it holds.
    EXPECT_EQ(announced[0].text, "Down key: Page Down");
    EXPECT_GE(host.Count(HostCall::Invalidate), 1);
    // Nothing of it reached the remote or the box.
    EXPECT_EQ(g_KeySlots[0].strLabel, "Page Down");
    EXPECT_EQ(Fake().CountCalls("WriteKeyData"), 0);

    host.Clear();
    core.OnFlashTimer();
    EXPECT_EQ(core.FlashingSlots(), 0u);
    EXPECT_EQ(host.Count(HostCall::Invalidate), 1);
}

TEST_F(TryRemoteTest, AHeldKeyKeepsItsBoxFlashingUntilAMomentAfterItsRelease)
{
    EXPECT_FALSE(core.PreTranslateMessage(Down(kPageDown)));
    core.PreTranslateMessage(Repeat(kPageDown));
    core.OnFlashTimer();  // the moment has passed, but the key is still down
    EXPECT_EQ(core.FlashingSlots(), 1u << 0);
    host.Clear();
    core.PreTranslateMessage(Up(kPageDown));
    const std::vector<HostCall> timers = CallsOf(HostCall::StartFlashTimer);
    ASSERT_EQ(timers.size(), 1u);  // the moment starts with the release
    EXPECT_EQ(timers[0].state, CVelorinDlgCore::kFlashMilliseconds);
    EXPECT_EQ(core.FlashingSlots(), 1u << 0);
    core.OnFlashTimer();
    EXPECT_EQ(core.FlashingSlots(), 0u);
}

TEST_F(TryRemoteTest, ModifiersAloneFlashFromTheirReleaseForAMoment)
{
    g_KeySlots[4].keyCode = {KC_CTRL, 0x00};  // "Ctrl"
    Type({kCtrl});
    EXPECT_EQ(core.FlashingSlots(), 1u << 4);
    core.OnFlashTimer();
    EXPECT_EQ(core.FlashingSlots(), 0u);
}

TEST_F(TryRemoteTest, LeavingTheWindowEndsAFlashWhoseKeyIsHeld)
{
    core.PreTranslateMessage(Down(kF5));
    ASSERT_EQ(core.FlashingSlots(), 1u << 1);
    core.OnWindowActiveChanged(false);  // F5 comes up in another window
    EXPECT_EQ(core.FlashingSlots(), 0u);
}

TEST_F(TryRemoteTest, ACombinationOnNoBoxFlashesNothing)
{
    Type({kCtrl, 0x51});  // Ctrl+Q
    Type({kShift, kPageDown});  // Page Down, but with Shift
    Type({kCtrl});  // Ctrl alone
    EXPECT_EQ(core.FlashingSlots(), 0u);
    EXPECT_EQ(host.Count(HostCall::StartFlashTimer), 0);
    EXPECT_EQ(host.Count(HostCall::AnnounceFlash), 0);
    EXPECT_EQ(host.Count(HostCall::Invalidate), 0);
}

TEST_F(TryRemoteTest, BoxesMatchTheCombinationTheirRemoteKeySends)
{
    struct Case {
        KeyCode stored;
        std::vector<uint32_t> keys;
    };
    const std::vector<Case> cases = {
        {{KC_CTRL | KC_SHIFT, 0x3E}, {kCtrl, kShift, kF5}},
        {{KC_WIN, 0x00}, {kLeftWin}},  // "Windows key"
        {{KC_WIN, 0x05}, {kRightWin, kB}},  // decoded as "B", sent as Windows+B
        {{0x30 | KC_CTRL, 0x05}, {kCtrl, kB}},  // bits no key sends are not compared
        {{0x00, 0x5D}, {kNumpad5}},
    };
    for (const Case &c : cases) {
        g_KeySlots[3].keyCode = c.stored;
        core.OnFlashTimer();
        host.Clear();
        for (uint32_t vk : c.keys)
            core.PreTranslateMessage(Down(vk));
        for (auto it = c.keys.rbegin(); it != c.keys.rend(); ++it)
            core.PreTranslateMessage(Up(*it));
        EXPECT_EQ(core.FlashingSlots(), 1u << 3) << "stored " << int(c.stored.mods) << " " << int(c.stored.usage);
    }
}

TEST_F(TryRemoteTest, EveryBoxHoldingTheCombinationFlashesAndOneAnnouncementNamesThemAll)
{
    g_KeySlots[5].keyCode = g_KeySlots[0].keyCode;  // Page Down twice
    Type({kPageDown});
    EXPECT_EQ(core.FlashingSlots(), (1u << 0) | (1u << 5));
    const std::vector<HostCall> announced = CallsOf(HostCall::AnnounceFlash);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].state, 0);
    EXPECT_EQ(announced[0].text, "Down key and Pause key: Page Down");
}

TEST_F(TryRemoteTest, AnEmptyBoxNeverAnswers)
{
    for (int n = 0; n < kKeyCount; ++n)
        g_KeySlots[n].keyCode = KeyCode{};
    Type({kCtrl});
    Type({kPageDown});
    EXPECT_EQ(core.FlashingSlots(), 0u);
}

TEST_F(TryRemoteTest, TheWindowsOwnKeysKeepTheirWorkAndFlashNothing)
{
    g_KeySlots[1].keyCode = {0x00, 0x28};  // Enter
    g_KeySlots[2].keyCode = {0x00, 0x29};  // Esc
    g_KeySlots[4].keyCode = {KC_SHIFT, 0x43};  // Shift+F10 opens the window's menu
    EXPECT_EQ(Type({0x0D}), (std::vector<bool>{false, false}));
    EXPECT_EQ(Type({0x1B}), (std::vector<bool>{false, false}));
    EXPECT_EQ(Type({kShift, 0x79}), (std::vector<bool>(4, false)));
    EXPECT_EQ(core.FlashingSlots(), 0u);
    EXPECT_EQ(host.Count(HostCall::AnnounceFlash), 0);
}

TEST_F(TryRemoteTest, WhileABoxIsSelectedKeysAreCapturedNotTried)
{
    Click(1);
    host.Clear();
    EXPECT_EQ(Type({kPageDown}), (std::vector<bool>{true, true}));
    EXPECT_EQ(g_KeySlots[1].strLabel, "Page Down");
    EXPECT_EQ(core.FlashingSlots(), 0u);
    EXPECT_EQ(host.Count(HostCall::StartFlashTimer), 0);

    // Save to Remote ends capture: trying works again, with what the boxes
    // show now (Page Down in boxes 0 and 1).
    Click(SLOT_SAVE);
    host.Clear();
    Type({kPageDown});
    EXPECT_EQ(core.FlashingSlots(), (1u << 0) | (1u << 1));
    Type({kF5});
    EXPECT_EQ(core.FlashingSlots(), (1u << 0) | (1u << 1)) << "F5 is in no box any more";
}

TEST_F(TryRemoteTest, SelectingABoxEndsAFlash)
{
    Type({kF5});
    ASSERT_EQ(core.FlashingSlots(), 1u << 1);
    Click(4);
    EXPECT_EQ(core.FlashingSlots(), 0u);
}

TEST_F(TryRemoteTest, TheNoDeviceViewShowsNoBoxesSoNoneFlashes)
{
    Fake().Unplug(Fake().plugged.front().id);
    core.DeviceChangeProc();
    ASSERT_EQ(core.m_nDisplayState, DISPLAY_NO_DEVICE);
    host.Clear();
    Type({kPageDown});
    EXPECT_EQ(core.FlashingSlots(), 0u);
    EXPECT_EQ(host.Count(HostCall::StartFlashTimer), 0);
}

TEST_F(TryRemoteTest, AFlashEndsWithTheViewItWasIn)
{
    Type({kPageDown});
    ASSERT_EQ(core.FlashingSlots(), 1u << 0);
    // The PX-10 goes and a PX-20 comes before the timer runs out.
    Fake().Unplug(Fake().plugged.front().id);
    core.DeviceChangeProc();
    EXPECT_EQ(core.FlashingSlots(), 0u);
    Fake().Plug(1);
    core.DeviceChangeProc();
    ASSERT_EQ(core.m_nDisplayState, DISPLAY_PX20);
    EXPECT_EQ(core.FlashingSlots(), 0u);
}

TEST_F(TryRemoteTest, KeysHeldWhenTheWindowWasLeftAreForgotten)
{
    core.PreTranslateMessage(Down(kCtrl));
    core.OnWindowActiveChanged(false);  // Ctrl comes up in another window
    core.OnWindowActiveChanged(true);
    Type({kB});
    EXPECT_EQ(core.FlashingSlots(), 1u << 2);  // B, not Ctrl+B
}

}  // namespace

// The three button actions: restore defaults, load and save.
#include "core_fixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

// The labels the two factory blocks decode to, in slot order. The models order their keys
// differently, so a block taken from the wrong model shows up in the comparison: slot 0 is Page
// Down on the first and Page Up on the second, while slot 2 is B on both.
const std::vector<std::string> kPx10Labels = {"Page Down", "F5", "B", "Page Up", "Down Arrow", "Up Arrow"};
const std::vector<std::string> kPx20Labels = {"Page Up", "Page Down", "B", "F5", "Up Arrow", "Down Arrow"};

// Copies the labels out of the global slots, so that a test can compare them all at once and a
// failure prints both lists.
std::vector<std::string> Labels()
{
    std::vector<std::string> labels;
    for (int n = 0; n < kKeyCount; ++n)
        labels.push_back(g_KeySlots[n].strLabel);
    return labels;
}

// Writes straight into the global slots, past key capture and the remote, so neither call log
// changes. Both vectors are indexed without a check and must hold at least kKeyCount entries.
void FillSlots(const std::vector<std::string> &labels, const std::vector<KeyCode> &codes)
{
    for (int n = 0; n < kKeyCount; ++n) {
        g_KeySlots[n].strLabel = labels[n];
        g_KeySlots[n].keyCode = codes[n];
    }
}

// The labels are deliberately not what the codes decode to: {0x03, 0x3E} would read
// "Ctrl+Shift+F5", yet its slot says "one". If an action decodes the slots again when it should
// not, the labels change and the test sees it.
const std::vector<std::string> kTypedLabels = {"one", "two", "three", "four", "five", "six"};
// Includes modifier bits beyond the four known ones: a save writes them back as read.
const std::vector<KeyCode> kTypedCodes = {{0x03, 0x3E}, {0x00, 0x05}, {0x01, 0x2C},
                                          {0x08, 0x00}, {0x04, 0x3D}, {0x30, 0x29}};

using KeyActionsTest = CoreTest;

TEST_F(KeyActionsTest, RestoreDefaultsAnsweredNoWritesNothing)
{
    PlugAndCheck(0);
    FillSlots(kTypedLabels, kTypedCodes);
    // Drops what the setup logged, so that calls[0] below is the question itself.
    host.Clear();
    host.yesNoAnswer = IDNO;
    // A declined question returns false just as a failed store does. Only the messages tell the
    // two apart: here there is the question and no error after it.
    EXPECT_FALSE(core.DefaultKeyValue());
    ASSERT_EQ(host.Messages(), (std::vector<std::string>{"Key Value Default ?"}));
    EXPECT_EQ(host.calls[0].boxKind, MessageBoxKind::YesNo);
    // The call log is not cleared in this test, so the count covers the setup too: opening and
    // reading a remote must not write to it either.
    EXPECT_EQ(Fake().CountCalls("WriteKeyData"), 0);
    EXPECT_EQ(Labels(), kTypedLabels);
}

struct DefaultsCase {
    const char *name;
    std::vector<int> plugged;  // model numbers, in plug order
    // Px20Alone answers Px10 here and still expects the Px20 block, which shows that the answer
    // has no effect while a single remote is plugged.
    Model dialogAnswer;  // which model the user opens when both are there
    Model expectedModel;
};

std::ostream &operator<<(std::ostream &os, const DefaultsCase &c)
{
    return os << c.name;
}

class RestoreDefaultsTest : public CoreTest, public ::testing::WithParamInterface<DefaultsCase> {};

TEST_P(RestoreDefaultsTest, YesWritesTheOpenModelsFactoryBlock)
{
    const DefaultsCase &c = GetParam();
    // Both remotes are plugged before the one check below, so that check meets them together and
    // has to ask which to open. The answer must therefore be set before DeviceChangeProc runs.
    for (int model : c.plugged)
        Fake().Plug(model);
    host.selectedModel = c.dialogAnswer;
    core.DeviceChangeProc();
    // The remotes are plugged with their factory blocks, so after the check the slots already hold
    // the labels expected at the end. Overwriting them first makes the comparison prove that
    // restoring rewrote the slots.
    FillSlots(kTypedLabels, kTypedCodes);
    host.Clear();
    host.yesNoAnswer = IDYES;

    EXPECT_TRUE(core.DefaultKeyValue());
    ASSERT_EQ(Fake().writes.size(), 1u);
    EXPECT_EQ(Fake().writes[0], DefaultKeyDataBlock(c.expectedModel));
    // Unlike Save, restoring decodes the written block back into the slots, which is why the typed
    // labels must be gone.
    EXPECT_EQ(Labels(), c.expectedModel == Model::Px10 ? kPx10Labels : kPx20Labels);
    EXPECT_EQ(host.Messages(), (std::vector<std::string>{"Key Value Default ?", "Key Value Save Success"}));
    EXPECT_EQ(host.calls.back().boxKind, MessageBoxKind::Ok);
}

INSTANTIATE_TEST_SUITE_P(Models, RestoreDefaultsTest,
                         ::testing::Values(DefaultsCase{"Px10Alone", {0}, Model::Px10, Model::Px10},
                                           DefaultsCase{"Px20Alone", {1}, Model::Px10, Model::Px20},
                                           DefaultsCase{"BothWithPx10Open", {0, 1}, Model::Px10, Model::Px10},
                                           DefaultsCase{"BothWithPx20Open", {0, 1}, Model::Px20, Model::Px20}),
                         [](const auto &info) { return std::string(info.param.name); });

// The slots may take the factory keys only after the store has succeeded. If they changed first,
// the screen would show keys that the remote does not hold.
TEST_F(KeyActionsTest, RestoreDefaultsWriteFailureLeavesTheSlots)
{
    PlugAndCheck(1);
    FillSlots(kTypedLabels, kTypedCodes);
    Fake().failWrite = true;
    host.Clear();
    host.yesNoAnswer = IDYES;
    EXPECT_FALSE(core.DefaultKeyValue());
    EXPECT_EQ(host.Messages(), (std::vector<std::string>{"Key Value Default ?", "Key Value Save Error"}));
    EXPECT_EQ(Labels(), kTypedLabels);
    // The code is checked as well as the labels, since the two are separate fields and one could
    // be overwritten without the other.
    EXPECT_EQ(g_KeySlots[0].keyCode, kTypedCodes[0]);
}

// The display state is set by hand to a value that no check produced, to show that it does not
// decide whether a remote is there. With nothing listed, the user is not asked at all, and the
// stale state is corrected with a single background change.
TEST_F(KeyActionsTest, RestoreDefaultsWithNothingListedIsSilent)
{
    core.m_nDisplayState = DISPLAY_PX10;
    EXPECT_FALSE(core.DefaultKeyValue());
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_EQ(core.m_nDisplayState, DISPLAY_NO_DEVICE);
    EXPECT_EQ(host.Backgrounds(), (std::vector<int>{DISPLAY_NO_DEVICE}));
    EXPECT_EQ(Fake().CountCalls("WriteKeyData"), 0);
}

// Being listed and being open are separate conditions. The listed remote is enough for the
// question to be asked; the store then fails for want of an open one, and that is reported, unlike
// the silent case with nothing listed.
TEST_F(KeyActionsTest, RestoreDefaultsWithARemoteListedButNotOpenAsksThenFails)
{
    Fake().Plug(1);
    Fake().failOpen = true;
    core.DeviceChangeProc();
    host.Clear();
    host.yesNoAnswer = IDYES;
    EXPECT_FALSE(core.DefaultKeyValue());
    EXPECT_EQ(host.Messages(), (std::vector<std::string>{"Key Value Default ?", "Key Value Save Error"}));
}

TEST_F(KeyActionsTest, SaveWritesExactlyTheSlotsKeyCodes)
{
    const int id = PlugAndCheck(0);
    FillSlots(kTypedLabels, kTypedCodes);
    host.Clear();
    // The check has already read the remote once. Clearing the log leaves only the calls made by
    // Save, so the count of one below is the read back alone.
    Fake().calls.clear();
    EXPECT_TRUE(core.SaveKeyValue());
    // Byte 0 is zero, then each slot n has its modifiers at byte 1 + 2n and its usage at 2 + 2n,
    // and the last three bytes are zero. Slot 5, {0x30, 0x29}, lands in bytes 11 and 12 with its
    // unknown modifier bits kept.
    const KeyDataBlock expected =
        Block({0x00, 0x03, 0x3E, 0x00, 0x05, 0x01, 0x2C, 0x08, 0x00, 0x04, 0x3D, 0x30, 0x29, 0x00, 0x00, 0x00});
    ASSERT_EQ(Fake().writes.size(), 1u);
    EXPECT_EQ(Fake().writes[0], expected);
    // The log of accepted writes and the block in the remote are checked separately, because the
    // fake can accept a block without keeping it.
    EXPECT_EQ(Fake().Remote(id)->block, expected);
    EXPECT_EQ(host.Messages(), (std::vector<std::string>{"Key Value Save Success"}));
    EXPECT_EQ(Labels(), kTypedLabels) << "nothing is re-decoded";
    EXPECT_EQ(Fake().CountCalls("ReadKeyData"), 1) << "one read-back confirms the store";
}

TEST_F(KeyActionsTest, SaveFailureIsReported)
{
    PlugAndCheck(0);
    FillSlots(kTypedLabels, kTypedCodes);
    Fake().failWrite = true;
    host.Clear();
    EXPECT_FALSE(core.SaveKeyValue());
    EXPECT_EQ(host.Messages(), (std::vector<std::string>{"Key Value Save Error"}));
    EXPECT_EQ(Labels(), kTypedLabels);
}

// A store is reported as done only when the remote answers a fetch with the
// very block it was sent: an acknowledgement can be a late answer to an
// earlier request that the remote sent while ignoring the store.
struct UnconfirmedStoreCase {
    const char *name;
    bool restoreDefaults;  // else Save
    bool ackWithoutStoring;
    // The store itself is not made to fail in these cases; only the fetch that should confirm it
    // does.
    bool readBackFails;
};

std::ostream &operator<<(std::ostream &os, const UnconfirmedStoreCase &c)
{
    return os << c.name;
}

class UnconfirmedStoreTest : public CoreTest, public ::testing::WithParamInterface<UnconfirmedStoreCase> {};

TEST_P(UnconfirmedStoreTest, IsReportedAsASaveError)
{
    const UnconfirmedStoreCase &c = GetParam();
    // Slot 0 holds {0x01, 0x05} here, which differs from the typed {0x03, 0x3E} and from the
    // factory Page Down. An ignored store therefore always leaves a block that does not match the
    // one sent.
    const KeyDataBlock before = Block({0x00, 0x01, 0x05});
    const int id = Fake().Plug(0, before);
    core.DeviceChangeProc();
    FillSlots(kTypedLabels, kTypedCodes);
    // The faults are switched on only after the check, because the check reads the remote too. A
    // read failing there would leave the slots unread, and Save would then refuse silently instead
    // of reporting an error.
    Fake().ackWithoutStoring = c.ackWithoutStoring;
    Fake().failRead = c.readBackFails;
    host.Clear();
    host.yesNoAnswer = IDYES;

    EXPECT_FALSE(c.restoreDefaults ? core.DefaultKeyValue() : core.SaveKeyValue());
    // Only the last message is compared, since restoring defaults puts its question before the
    // error and Save does not.
    EXPECT_EQ(host.Messages().back(), "Key Value Save Error");
    EXPECT_EQ(Labels(), kTypedLabels) << "the slots keep what they held";
    // This holds only where the fake ignored the store. When just the read back fails, the error
    // says nothing about which block the remote holds now.
    if (c.ackWithoutStoring) {
        EXPECT_EQ(Fake().Remote(id)->block, before);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, UnconfirmedStoreTest,
                         ::testing::Values(UnconfirmedStoreCase{"SaveAcknowledgedButIgnored", false, true, false},
                                           UnconfirmedStoreCase{"SaveReadBackFails", false, false, true},
                                           UnconfirmedStoreCase{"DefaultsAcknowledgedButIgnored", true, true, false},
                                           UnconfirmedStoreCase{"DefaultsReadBackFails", true, false, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// Slots that were never read from the remote open now hold zeros or an earlier
// remote's keys; saving them would wipe the remote's own keys.
TEST_F(KeyActionsTest, SaveAfterAFailedReadOfTheOpenRemoteWritesNothing)
{
    // The first remote is read normally, so the slots hold its keys when the second one arrives.
    // Those are the keys that must not reach the second remote.
    const int first = PlugAndCheck(0);
    Fake().Unplug(first);
    core.DeviceChangeProc();
    const KeyDataBlock own = Block({0x00, 0x02, 0x06});
    const int second = Fake().Plug(1, own);
    Fake().failRead = true;
    core.DeviceChangeProc();
    // The remote is open although the display says there is no device. Being open is therefore not
    // enough for Save; the slots must also belong to this remote.
    ASSERT_EQ(Fake().openId, second);
    ASSERT_EQ(core.m_nDisplayState, DISPLAY_NO_DEVICE);
    host.Clear();
    // Reads work again before Save is called, so the refusal can only come from the core
    // remembering that the slots were never read from this remote.
    Fake().failRead = false;

    EXPECT_FALSE(core.SaveKeyValue());
    EXPECT_EQ(Fake().CountCalls("WriteKeyData"), 0);
    EXPECT_EQ(Fake().Remote(second)->block, own);
    EXPECT_TRUE(host.Messages().empty()) << "silent, as Save with nothing open";

    // A successful Load makes the slots the open remote's: Save works again.
    EXPECT_TRUE(core.LoadKeyValue());
    EXPECT_TRUE(core.SaveKeyValue());
    // Exactly one write in the whole test, and it is the remote's own block: Load followed by Save
    // gives back the same bytes.
    EXPECT_EQ(Fake().writes, (std::vector<KeyDataBlock>{own}));
}

// Restoring defaults does not depend on what the slots held, so it may run on a remote that was
// never read. Once it has succeeded the slots match the remote, which lifts the ban on Save just
// as a successful Load does.
TEST_F(KeyActionsTest, SaveAfterRestoringDefaultsOnAnUnreadRemoteIsAllowed)
{
    Fake().Plug(0, Block({0x00, 0x02, 0x06}));
    Fake().failRead = true;
    core.DeviceChangeProc();
    Fake().failRead = false;
    host.yesNoAnswer = IDYES;
    ASSERT_TRUE(core.DefaultKeyValue());
    EXPECT_TRUE(core.SaveKeyValue()) << "the slots now hold what was written to this remote";
    EXPECT_EQ(Fake().writes.back(), DefaultKeyDataBlock(Model::Px10));
}

TEST_F(KeyActionsTest, LoadReplacesTheSlotsWithTheRemotesBlock)
{
    const int id = PlugAndCheck(0);
    FillSlots(kTypedLabels, kTypedCodes);
    // The block is swapped inside the fake without telling the core. A Px20 block in a remote
    // opened as model 0 gives labels that only a real fetch can produce.
    Fake().plugged.front().block = DefaultKeyDataBlock(Model::Px20);
    ASSERT_EQ(Fake().plugged.front().id, id);
    host.Clear();
    EXPECT_TRUE(core.LoadKeyValue());
    EXPECT_EQ(Labels(), kPx20Labels);
    EXPECT_TRUE(host.calls.empty()) << "loading shows nothing and repaints nothing itself";
}

// A failed Load is milder than a failed read during a device check: the check ends with
// DISPLAY_NO_DEVICE, while here the remote stays open, the display stays as it was and the typed
// keys survive.
TEST_F(KeyActionsTest, LoadFailureKeepsTheSlotsAndTheDevice)
{
    PlugAndCheck(0);
    FillSlots(kTypedLabels, kTypedCodes);
    Fake().failRead = true;
    host.Clear();
    EXPECT_FALSE(core.LoadKeyValue());
    EXPECT_EQ(host.Messages(), (std::vector<std::string>{"Key Value Read Error"}));
    EXPECT_EQ(Labels(), kTypedLabels);
    EXPECT_TRUE(Fake().openId.has_value());
    EXPECT_EQ(core.m_nDisplayState, DISPLAY_PX10);
}

// Neither action looks for a remote or opens one on its own; they work only on what a device check
// has opened. Even the error boxes stay away, as there is no transfer that could have failed.
TEST_F(KeyActionsTest, SaveAndLoadWithNothingOpenAreSilent)
{
    Fake().Plug(0);  // plugged, but no check has opened it
    FillSlots(kTypedLabels, kTypedCodes);
    EXPECT_FALSE(core.SaveKeyValue());
    EXPECT_FALSE(core.LoadKeyValue());
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(Fake().CountCalls("WriteKeyData"), 0);
    EXPECT_EQ(Fake().CountCalls("ReadKeyData"), 0);
    EXPECT_EQ(Labels(), kTypedLabels);
}

// A store and its read back form one action: where the library offers the
// hold, both run under it (no other program's store between them) and the
// hold ends on every path. Where the hold is refused, or the library lacks
// it, the two transfers run as before.
struct ActionHoldCase {
    const char *name;
    bool libraryHolds;  // the optional exports are bound
    bool restoreDefaults;  // else Save
    bool failBegin;
    bool failWrite;
    bool failRead;
    // The exact order of the expected calls whose names contain "KeyData", so a call that is
    // missing, extra or out of order fails the case.
    std::vector<std::string> keyDataCalls;
    bool saved;
};

std::ostream &operator<<(std::ostream &os, const ActionHoldCase &c)
{
    return os << c.name;
}

class ActionHoldTest : public CoreTest, public ::testing::WithParamInterface<ActionHoldCase> {};

TEST_P(ActionHoldTest, StoreAndReadBackRunInOneHold)
{
    const ActionHoldCase &c = GetParam();
    if (c.libraryHolds) BindFakeKeyDataActions(api);
    PlugAndCheck(0);
    FillSlots(kTypedLabels, kTypedCodes);
    // The failures are set after the check, which has to read the remote properly or Save would
    // refuse before it reached the hold.
    Fake().failBeginAction = c.failBegin;
    Fake().failWrite = c.failWrite;
    Fake().failRead = c.failRead;
    Fake().calls.clear();
    host.yesNoAnswer = IDYES;

    EXPECT_EQ(c.restoreDefaults ? core.DefaultKeyValue() : core.SaveKeyValue(), c.saved);
    std::vector<std::string> keyDataCalls;
    for (const std::string &call : Fake().calls) {
        // The filter keeps the two transfers as well as the begin and end of the hold, and drops
        // calls such as EnumDevice and OpenDevice, whose number does not matter here.
        if (call.find("KeyData") != std::string::npos) keyDataCalls.push_back(call);
    }
    EXPECT_EQ(keyDataCalls, c.keyDataCalls);
    // In HoldRefused this also guards the other direction: no hold was begun, so ending one would
    // upset the count.
    EXPECT_EQ(Fake().actionHolds, 0) << "the hold ends with the action";
}

// A successful save, restored defaults and a failed read back share this sequence. The last shows
// that the hold is ended after an error too; when the store fails, only the read drops out.
const std::vector<std::string> kHeldSave = {"BeginKeyDataAction", "WriteKeyData", "ReadKeyData", "EndKeyDataAction"};

INSTANTIATE_TEST_SUITE_P(
    Actions, ActionHoldTest,
    ::testing::Values(
        ActionHoldCase{"Save", true, false, false, false, false, kHeldSave, true},
        ActionHoldCase{"RestoreDefaults", true, true, false, false, false, kHeldSave, true},
        ActionHoldCase{"StoreFails",
                       true,
                       false,
                       false,
                       true,
                       false,
                       {"BeginKeyDataAction", "WriteKeyData", "EndKeyDataAction"},
                       false},
        ActionHoldCase{"ReadBackFails", true, false, false, false, true, kHeldSave, false},
        ActionHoldCase{"HoldRefused",
                       true,
                       false,
                       true,
                       false,
                       false,
                       {"BeginKeyDataAction", "WriteKeyData", "ReadKeyData"},
                       true},
        ActionHoldCase{"LibraryWithoutHold", false, false, false, false, false, {"WriteKeyData", "ReadKeyData"}, true}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace

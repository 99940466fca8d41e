// The window's context menu: what it offers in each view, presets and
// imported profiles filling the boxes as typing would, the profiles it
// refuses, and the export of what the boxes show.
#include "core_fixture.h"
#include "profile.h"
#include "read_whole_file.h"
#include "unique_temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace {

namespace fs = std::filesystem;

// Two PX-10 presets (one with "&" in its name) and one PX-20 preset.
const KeyDataBlock kPresetA = Block({0x00, 0x00, 0x4F, 0x00, 0x50, 0x01, 0x06, 0x00, 0x2C, 0x00, 0x29, 0x03, 0x3E});
// After one leading byte that belongs to no key, the bytes are pairs of modifiers and usage, slot
// 0 first. The last pair here, 0x03 0x3E, is Ctrl+Shift with F5 for slot 5.
const KeyDataBlock kPresetB = Block({0x00, 0x00, 0x05, 0x00, 0x06, 0x00, 0x07, 0x00, 0x08, 0x00, 0x09, 0x00, 0x0A});
const KeyDataBlock kPresetPx20 = Block({0x00, 0x04, 0x3D});

// The model goes into the preset and into its profile, so the two always agree here. The name is
// stored as it is, with a single "&"; doubling it is left to the menu.
profiles::Preset MakePreset(const std::string &name, Model model, const KeyDataBlock &block)
{
    profiles::Preset preset;
    preset.name = name;
    preset.description = name + " for the " + ModelName(model);
    preset.model = model;
    preset.file = name + ".json";
    preset.profile.model = model;
    preset.profile.block = block;
    return preset;
}

// "Arrows" is there once for each model, with the PX-20 one between the two PX-10 ones. A menu
// that ignored the model, or took presets by position or name alone, would offer or apply the
// wrong one.
profiles::PresetCatalog TestCatalog()
{
    profiles::PresetCatalog catalog;
    catalog.presets = {MakePreset("Arrows", Model::Px10, kPresetA), MakePreset("Arrows", Model::Px20, kPresetPx20),
                       MakePreset("Q&A", Model::Px10, kPresetB)};
    return catalog;
}

// The codes are copied, so a result kept in `before` still holds the old keys after a command has
// changed the boxes.
std::vector<KeyCode> BoxCodes()
{
    std::vector<KeyCode> codes;
    for (int n = 0; n < kKeyCount; ++n)
        codes.push_back(g_KeySlots[n].keyCode);
    return codes;
}

// Brings a block into the form BoxCodes() returns, so that the two can be compared directly. The
// leading byte is dropped, so a difference there goes unnoticed; comparing whole blocks, as the
// Save test does, covers it.
std::vector<KeyCode> CodesOf(const KeyDataBlock &block)
{
    std::vector<KeyCode> codes;
    // Slot n has its modifiers at 1 + 2n and its usage at 2 + 2n: slot 0 reads bytes 1 and 2, slot
    // 5 reads bytes 11 and 12.
    for (int n = 0; n < kKeyCount; ++n)
        codes.push_back({block[static_cast<size_t>(1 + 2 * n)], block[static_cast<size_t>(2 + 2 * n)]});
    return codes;
}

// A folder of its own for the profile files a test writes, removed afterwards.
class ProfileFolder {
public:
    std::string Write(const std::string &name, const std::string &text) const
    {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned. Binary mode keeps the bytes as given, without line end
        // translation.
        std::ofstream(m_path / name, std::ios::binary) << text;
        return (m_path / name).string();
    }
    fs::path Path(const std::string &name) const { return m_path / name; }

private:
    // Must stay declared before m_path: members are initialised in the order of declaration, and
    // m_path is read from this one.
    UniqueTempFolder m_own{"velorin_menu_test"};
    const fs::path m_path = m_own.Path();
};

class WindowMenuTest : public CoreTest {
protected:
    // A test that needs other presets calls SetPresetSource again before it opens the menu.
    WindowMenuTest() { core.SetPresetSource(TestCatalog); }

    // Opens the window's menu and answers it with the item whose text is `text`.
    void Choose(const std::string &text)
    {
        // The host keeps this function after Choose returns, so `text` is captured by value. Items
        // are matched by the text shown in the menu, mnemonics included: "Q&&A", not "Q&A".
        // Without a match the test fails and the menu closes as if nothing had been chosen.
        host.menuChoice = [text](const WindowMenu &menu) {
            for (const WindowMenuItem &item : menu.presets) {
                if (item.text == text) return item.command;
            }
            if (menu.importItem.text == text) return menu.importItem.command;
            if (menu.exportItem.text == text) return menu.exportItem.command;
            ADD_FAILURE() << "no menu item " << text;
            return kWindowMenuNothing;
        };
        core.OnWindowContextMenu(POINT{300, 200});
    }
    // Opens a PX-10 (factory keys in the boxes) and forgets the calls so far.
    void OpenPx10()
    {
        PlugAndCheck(0);
        host.Clear();
    }

    ProfileFolder folder;
};

TEST_F(WindowMenuTest, WithNoRemoteShownNothingOfTheMenuIsAvailable)
{
    // Nothing has been plugged in, so the window is still in its no-device view.
    core.OnWindowContextMenu(POINT{0, 0});
    ASSERT_TRUE(host.lastMenu);
    EXPECT_FALSE(host.lastMenu->presetsEnabled);
    EXPECT_TRUE(host.lastMenu->presets.empty());
    EXPECT_FALSE(host.lastMenu->importItem.enabled);
    EXPECT_FALSE(host.lastMenu->exportItem.enabled);

    // Even a command handed back anyway does nothing: no dialog, no message.
    host.Clear();
    // Commands are run directly here, past the disabled items, because the handler has to check
    // the view itself.
    for (int command : {kWindowMenuImport, kWindowMenuExport, kWindowMenuFirstPreset})
        core.RunWindowMenuCommand(command);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(WindowMenuTest, TheMenuOffersThePresetsOfTheModelShown)
{
    // `model` serves both as the number to plug in and as the value of Model: 0 is the PX-10, 1
    // the PX-20.
    struct Case {
        int model;
        std::vector<std::string> presets;
    };
    // In menu text a single "&" marks the next letter as the mnemonic, so the name "Q&A" has to
    // arrive as "Q&&A" to be shown with its ampersand.
    for (const Case &c : {Case{0, {"Arrows", "Q&&A"}}, Case{1, {"Arrows"}}}) {
        // Both rounds share one core. The fake, the boxes and the core's state are all reset, or
        // the PX-10 of the first round would still be there in the second.
        ResetFake();
        ResetKeySlots();
        core.InitState();
        PlugAndCheck(c.model);
        core.OnWindowContextMenu(POINT{0, 0});
        ASSERT_TRUE(host.lastMenu);
        EXPECT_TRUE(host.lastMenu->presetsEnabled);
        std::vector<std::string> texts;
        for (const WindowMenuItem &item : host.lastMenu->presets) {
            texts.push_back(item.text);
            EXPECT_TRUE(item.enabled);
        }
        EXPECT_EQ(texts, c.presets) << "model " << c.model;
        EXPECT_EQ(host.lastMenu->presets.front().description,
                  std::string("Arrows for the ") + ModelName(static_cast<Model>(c.model)));
        EXPECT_TRUE(host.lastMenu->importItem.enabled);
        EXPECT_TRUE(host.lastMenu->exportItem.enabled);
    }
}

TEST_F(WindowMenuTest, AModelWithoutPresetsSaysSo)
{
    core.SetPresetSource([] { return profiles::PresetCatalog{}; });
    OpenPx10();
    core.OnWindowContextMenu(POINT{0, 0});
    ASSERT_TRUE(host.lastMenu);
    EXPECT_TRUE(host.lastMenu->presets.empty());
    EXPECT_NE(host.lastMenu->noPresetsText.find("PX-10"), std::string::npos) << host.lastMenu->noPresetsText;
}

TEST_F(WindowMenuTest, APresetFillsTheBoxesAsTypingWouldAndReachesTheRemoteOnlyWithSave)
{
    OpenPx10();
    Click(2);  // a box selected, capture armed
    core.PreTranslateMessage({WM_KEYDOWN, 0x42, false});  // B typed and held
    // A copy of the typing state while B is down, to compare with after the preset has been
    // applied.
    const ACCEL typing = core.m_accel;
    Choose("Q&&A");

    // B's pairs run from usage 0x05 in slot 0 to 0x0A in slot 5, which is why the labels below are
    // "B" and "G".
    EXPECT_EQ(BoxCodes(), CodesOf(kPresetB));
    EXPECT_EQ(g_KeySlots[0].strLabel, "B");
    EXPECT_EQ(g_KeySlots[5].strLabel, "G");
    EXPECT_EQ(Fake().CountCalls("WriteKeyData"), 0);
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_GE(host.Count(HostCall::Invalidate), 1);
    // The selection and the capture state are those typing leaves.
    EXPECT_EQ(core.m_nSelSlot, 2);
    EXPECT_TRUE(core.IsCaptureActive());
    EXPECT_EQ(core.m_accel.key, typing.key);
    EXPECT_EQ(core.m_bLatched, true);

    // Only now may the block be written. The whole block is compared, leading byte included, both
    // as sent and as the fake remote then holds it.
    Click(SLOT_SAVE);
    ASSERT_EQ(Fake().writes.size(), 1u);
    EXPECT_EQ(Fake().writes[0], kPresetB);
    EXPECT_EQ(Fake().Remote(Fake().plugged.front().id)->block, kPresetB);
}

TEST_F(WindowMenuTest, AfterAFailedReadTheMenuCannotFillTheBoxesAndSaveStaysRefused)
{
    Fake().failRead = true;
    PlugAndCheck(0);  // opened, read failed: the no-device view
    ASSERT_EQ(core.m_nDisplayState, DISPLAY_NO_DEVICE);
    // Reads would work again from here on, so what is refused below is refused because of the
    // view, not because of another failing read.
    Fake().failRead = false;
    host.Clear();
    core.OnWindowContextMenu(POINT{0, 0});
    ASSERT_TRUE(host.lastMenu);
    EXPECT_FALSE(host.lastMenu->presetsEnabled);
    EXPECT_TRUE(host.lastMenu->presets.empty());
    core.RunWindowMenuCommand(kWindowMenuFirstPreset);  // handed back anyway: nothing
    Click(SLOT_SAVE);
    EXPECT_TRUE(Fake().writes.empty());
}

TEST_F(WindowMenuTest, APresetOfTheOtherModelIsRefusedWhenTheRemoteChangedUnderTheMenu)
{
    OpenPx10();
    // Only describes the menu, without opening it, so the device checks below run at once instead
    // of waiting for a menu to close.
    core.DescribeWindowMenu();  // offers the PX-10 presets
    // The PX-10 goes and a PX-20 comes while the menu is open.
    Fake().Unplug(Fake().plugged.front().id);
    core.DeviceChangeProc();
    Fake().Plug(1);
    core.DeviceChangeProc();
    ASSERT_EQ(core.m_nDisplayState, DISPLAY_PX20);
    // Taken after the PX-20 has come, so it holds that remote's keys; the refused preset must
    // leave these alone.
    const std::vector<KeyCode> before = BoxCodes();
    host.Clear();
    // The PX-20 has a preset called "Arrows" as well. The command must still mean the item that
    // was offered, so the result is a refusal naming both models, not the PX-20 preset applied in
    // its place.
    core.RunWindowMenuCommand(kWindowMenuFirstPreset);  // the PX-10 "Arrows"
    EXPECT_EQ(BoxCodes(), before);
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_NE(host.Messages()[0].find("PX-10"), std::string::npos) << host.Messages()[0];
    EXPECT_NE(host.Messages()[0].find("PX-20"), std::string::npos) << host.Messages()[0];
}

TEST_F(WindowMenuTest, ADeviceCheckDueWhileTheMenuIsOpenRunsWhenItCloses)
{
    OpenPx10();
    std::vector<int> statesInMenu;
    // The host runs this while the menu is open, before the choice takes effect. Unplugging there
    // must not change the view yet, so the state noted is still DISPLAY_PX10.
    host.whileModal = [&] {
        Fake().Unplug(Fake().plugged.front().id);
        core.DeviceChangeProc();  // the notification comes through the menu's loop
        statesInMenu.push_back(core.m_nDisplayState);
    };
    Choose("Arrows");
    EXPECT_EQ(statesInMenu, std::vector<int>{DISPLAY_PX10});
    // The boxes keep the preset's codes even though the view has gone to no device by now.
    EXPECT_EQ(BoxCodes(), CodesOf(kPresetA));  // applied to the model it was chosen for
    EXPECT_EQ(core.m_nDisplayState, DISPLAY_NO_DEVICE);  // then the check ran
}

struct ImportCase {
    const char *name;
    std::string text;  // the file's content; empty: no file at all
    std::vector<std::string> messageHas;  // empty: accepted, no message
};

std::ostream &operator<<(std::ostream &os, const ImportCase &c)
{
    return os << c.name;
}

// Made by the program's own export, so the import cases follow the real format and damage it in
// one place only.
std::string ProfileText(Model model, const KeyDataBlock &block)
{
    profiles::Profile profile;
    profile.model = model;
    profile.block = block;
    return profiles::ExportProfile(profile);
}

// Replaces the first match only. If `from` is not found the text comes back unchanged; the profile
// is then accepted and the case fails for want of its message, so a change of format cannot go
// unnoticed.
std::string Replaced(std::string text, const std::string &from, const std::string &to)
{
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Built before main() from the blocks above, which must stay earlier in this file to be
// initialised first. The damaged case looks for "004F", the modifiers 0x00 and usage 0x4F of slot
// 0 in kPresetA.
const std::vector<ImportCase> kImports = {
    {"AProfileOfTheModelShown", ProfileText(Model::Px10, kPresetA), {}},
    {"AProfileOfTheOtherModel", ProfileText(Model::Px20, kPresetPx20), {"profile.json", "PX-20", "PX-10"}},
    {"ADamagedProfile",
     Replaced(ProfileText(Model::Px10, kPresetA), "\"code\": \"004F\"", "\"code\": \"zz\""),
     {"profile.json", "damaged"}},
    {"AProfileOfANewerFormat",
     Replaced(ProfileText(Model::Px10, kPresetA), "\"version\": 1", "\"version\": 2"),
     {"profile.json", "newer"}},
    {"NotJsonAtAll", "PK\x03\x04 a zip file", {"profile.json", "not a Velorin profile"}},
    {"NoSuchFile", "", {"profile.json", "not imported"}},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// beside the one from WindowMenuTest.
class ImportTest : public WindowMenuTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportTest, AcceptsOnlyAWholeProfileOfTheModelShown)
{
    OpenPx10();
    const std::string file =
        GetParam().text.empty() ? folder.Path("profile.json").string() : folder.Write("profile.json", GetParam().text);
    host.profileFile = file;
    const std::vector<KeyCode> before = BoxCodes();
    Choose("&Import profile\u2026");

    ASSERT_EQ(host.Count(HostCall::ChooseProfile), 1);
    const std::vector<std::string> messages = host.Messages();
    if (GetParam().messageHas.empty()) {
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(BoxCodes(), CodesOf(kPresetA));
    } else {
        ASSERT_EQ(messages.size(), 1u);
        for (const std::string &part : GetParam().messageHas)
            EXPECT_NE(messages[0].find(part), std::string::npos) << messages[0] << " lacks " << part;
        EXPECT_NE(messages[0].find("Nothing was changed"), std::string::npos) << messages[0];
        // The message box is also the last call of all: nothing is redrawn after a refusal.
        EXPECT_EQ(host.calls.back().boxKind, MessageBoxKind::Ok);
        EXPECT_EQ(BoxCodes(), before);
    }
    EXPECT_EQ(Fake().CountCalls("WriteKeyData"), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, ImportTest, ::testing::ValuesIn(kImports),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(WindowMenuTest, ACancelledDialogChangesNothingAndSaysNothing)
{
    OpenPx10();
    const std::vector<KeyCode> before = BoxCodes();
    // An empty profileFile stands for a dialog closed without a choice. Import and export ask
    // through the same host call, hence the count of 2 below.
    host.profileFile.reset();
    Choose("&Import profile\u2026");
    Choose("&Export profile\u2026");
    EXPECT_EQ(host.Count(HostCall::ChooseProfile), 2);
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_EQ(BoxCodes(), before);
}

TEST_F(WindowMenuTest, ExportWritesWhatTheBoxesShowAndReadsBackTheSame)
{
    OpenPx10();
    Click(0);
    // Only presses are sent. Ctrl and Shift are still down when F5 comes, and F5 completes the
    // combination.
    for (uint32_t vk : {0x11u, 0x10u, 0x74u})  // Ctrl+Shift+F5 typed into box 0
        core.PreTranslateMessage({WM_KEYDOWN, vk, false});
    host.Clear();
    // The old text is no profile, so the import below would fail if the export left it in place.
    const std::string file = folder.Write("keys.json", "an older file that the export replaces");
    host.profileFile = file;
    Choose("&Export profile\u2026");

    const auto asked = std::find_if(host.calls.begin(), host.calls.end(),
                                    [](const HostCall &call) { return call.kind == HostCall::ChooseProfile; });
    ASSERT_NE(asked, host.calls.end());
    EXPECT_EQ(asked->text, "PX-10 keys.json");  // the name the dialog offers
    EXPECT_TRUE(host.Messages().empty());
    const profiles::ProfileImport written = profiles::ImportProfile(Slurp(file));
    // Has to be an ASSERT, since the lines below dereference the profile.
    ASSERT_TRUE(written.profile) << written.error;
    EXPECT_EQ(written.profile->model, Model::Px10);
    // The other boxes were not touched, so they must be exported with the factory keys; only slot
    // 0 differs, with 0x03 for Ctrl+Shift and 0x3E for F5.
    std::vector<KeyCode> expected = CodesOf(DefaultKeyDataBlock(Model::Px10));
    expected[0] = {0x03, 0x3E};
    EXPECT_EQ(CodesOf(written.profile->block), expected);
    EXPECT_EQ(Fake().CountCalls("WriteKeyData"), 0);
}

TEST_F(WindowMenuTest, AnExportThatCannotBeWrittenSaysSoAndLeavesTheOldFile)
{
    OpenPx10();
    // A folder where the file should go: it cannot be replaced by a file.
    fs::create_directories(folder.Path("taken.json"));
    host.profileFile = folder.Path("taken.json").string();
    Choose("&Export profile\u2026");
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_NE(host.Messages()[0].find("taken.json"), std::string::npos) << host.Messages()[0];
    EXPECT_NE(host.Messages()[0].find("not exported"), std::string::npos) << host.Messages()[0];
    // The failed export must not have removed what stood at the target path.
    EXPECT_TRUE(fs::is_directory(folder.Path("taken.json")));
}

// The presets the program ships, as a program of this build tree finds them
// (from its own file), without the user's folder of the machine.
profiles::PresetCatalog ShippedCatalog()
{
    std::vector<profiles::PresetFolder> shipped;
    for (const profiles::PresetFolder &folder : profiles::PresetFolders()) {
        if (folder.origin == profiles::PresetOrigin::Shipped) shipped.push_back(folder);
    }
    return profiles::LoadPresetCatalog(shipped);
}

TEST_F(WindowMenuTest, EveryShippedPresetIsOfferedForItsModelAndFillsItsBoxes)
{
    // Loaded here for the expected values; the core gets its own catalog through the same
    // function.
    const profiles::PresetCatalog catalog = ShippedCatalog();
    ASSERT_TRUE(catalog.skipped.empty()) << catalog.skipped.front().reason;
    // With an empty catalog the loops below would check nothing and the test would still pass.
    ASSERT_FALSE(catalog.presets.empty());
    core.SetPresetSource(ShippedCatalog);
    for (Model model : kModels) {
        ResetFake();
        ResetKeySlots();
        core.InitState();
        PlugAndCheck(ModelNumber(model));
        for (const profiles::Preset *preset : catalog.ForModel(model)) {
            host.Clear();
            // Boxes that no preset holds, so that each one must change them.
            for (int n = 0; n < kKeyCount; ++n)
                g_KeySlots[n].keyCode = {0x0F, 0x04};
            Choose(MenuTextOf(preset->name));
            EXPECT_EQ(BoxCodes(), CodesOf(preset->profile.block)) << preset->name;
            // The filler above changed only the key codes, not the labels, so this shows that a
            // preset sets both.
            for (int n = 0; n < kKeyCount; ++n)
                EXPECT_EQ(g_KeySlots[n].strLabel, KeyCodeText(g_KeySlots[n].keyCode)) << preset->name;
            EXPECT_TRUE(host.Messages().empty()) << preset->name;
        }
    }
}

}  // namespace

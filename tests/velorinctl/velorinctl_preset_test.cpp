// velorinctl preset end to end: the real program finds the shipped presets
// of this build tree as an installed one finds /usr/share/velorin/presets,
// and a user's own folder before them; apply stores against a private pxsim.
#include "velorinctl_fixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace velorinctl_test;

// Differs from the factory keys of both models in all six positions, so finding it on a remote
// means a store took place.
constexpr const char *kCustom = "00033E0005012C0800043D0029000000";
// PowerPoint: next, previous, start, start here, black, end on each model's keys.
constexpr const char *kPowerPointPx10 = "00004E003E0005004B023E0029000000";
// The two models place the actions differently: Page Up (004B) is key 4 on a PX-10 but key 1 on a
// PX-20. Storing the other model's version would therefore show in the comparison.
constexpr const char *kPowerPointPx20 = "00004B004E0005003E023E0029000000";

// Adds a private folder for the user's presets to the simulator fixture, so that a test decides
// which presets stand beside the shipped ones.
class VelorinctlPresetTest : public VelorinctlTest {
protected:
    void SetUp() override
    {
        // The base sets DOVRANE_SIM; without this call the tool would not be pointed at the
        // private simulator.
        VelorinctlTest::SetUp();
        // The user's folder is the test's; HOME would be used without XDG_DATA_HOME.
        userPresets = fs::path(sim.Folder()) / "data" / "velorin" / "presets";
        // The variable names the data folder and the tool adds velorin/presets below it, which
        // makes userPresets. The tool inherits both variables through the shell that starts it.
        // The folder itself is not created here, so a test that writes no preset runs without one.
        setenv("XDG_DATA_HOME", (fs::path(sim.Folder()) / "data").c_str(), 1);
        setenv("HOME", sim.Folder().c_str(), 1);
    }
    // A user's preset of this name and description, holding `keys` of a `model` remote.
    void WriteUserPreset(const std::string &file, const std::string &model, const std::string &keys,
                         const std::string &name, const std::string &description)
    {
        // The preset is made from a real export, so its key names and combinations fit the model.
        // The export names no device, so no other remote may be plugged in yet: callers write
        // their presets first and plug in their own remotes afterwards.
        const std::string id = sim.Plug(model);
        sim.SetKeys(id, keys);
        const CtlRun exported = Ctl({"export", "-"});
        // Unplugged before the status is checked, because a failed ASSERT returns from this
        // function at once and would leave the remote plugged in.
        sim.Unplug(id);
        ASSERT_EQ(exported.status, 0) << exported.err;
        std::string text = exported.out;
        // The marker must match the export's own layout. The two fields go in right after it,
        // ahead of the remaining members.
        const std::string after = "\"version\": 1,\n";
        // Name and description are inserted as they stand, without JSON escaping, so they must not
        // contain quotes or backslashes.
        text.insert(text.find(after) + after.size(),
                    "  \"name\": \"" + name + "\",\n  \"description\": \"" + description + "\",\n");
        // Does nothing when the folder exists, so a test may write several presets.
        fs::create_directories(userPresets);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the tool next runs.
        std::ofstream(userPresets / file, std::ios::binary) << text;
    }

    // Set in SetUp, since it depends on the simulator's folder; created by the first
    // WriteUserPreset.
    fs::path userPresets;
};

TEST_F(VelorinctlPresetTest, ListNamesEachPresetWithItsModelAndDescription)
{
    const CtlRun run = Ctl({"preset", "list"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Files that are skipped are reported on standard error, so the shipped presets must all load.
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("Factory keys         PX-10  The keys the remote comes with\n"), std::string::npos)
        << run.out;
    // The model column starts after 21 characters: "PowerPoint" has 10 and gets 11 spaces,
    // "LibreOffice Impress" has 19 and gets 2. A name of more than 21 would make the subtraction
    // wrap around.
    for (const char *name : {"PowerPoint", "LibreOffice Impress", "Google Slides", "PDF viewer"}) {
        for (const char *model : {"PX-10", "PX-20"})
            EXPECT_NE(run.out.find(std::string(name) + std::string(21 - std::string(name).size(), ' ') + model),
                      std::string::npos)
                << name << " " << model << "\n"
                << run.out;
    }

    const CtlRun json = Ctl({"preset", "list", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const auto listed = nlohmann::json::parse(json.out);
    EXPECT_EQ(listed["format"], "velorinctl-preset-list");
    EXPECT_EQ(listed["version"], 1);
    // A name counts once per model: the four names above for two models make eight of the ten.
    // Adding a shipped preset changes this number.
    ASSERT_EQ(listed["presets"].size(), 10u);
    EXPECT_TRUE(listed["skipped"].empty());
    const auto &first = listed["presets"][0];
    EXPECT_EQ(first["name"], "Factory keys");
    EXPECT_EQ(first["model"], "PX-10");
    EXPECT_EQ(first["origin"], "shipped");
    // Compared by file name alone, because the folder depends on where the build tree lies.
    EXPECT_EQ(fs::path(first["file"].get<std::string>()).filename(), "factory-px10.json");
}

// A site's own folder: its preset of a shipped name replaces the shipped one
// for that model, a new one joins the list, and a damaged file is named.
TEST_F(VelorinctlPresetTest, TheUsersFolderComesFirstAndADamagedFileIsNamed)
{
    // Takes the place of the shipped preset for the PX-20 alone; the PX-10 line below must still
    // show the shipped description.
    WriteUserPreset("our-powerpoint.json", "px20", kCustom, "PowerPoint", "Our own PowerPoint keys");
    WriteUserPreset("talk.json", "px10", kCustom, "Talk", "For the talk");
    // Präsentation shows 12 characters but takes 13 bytes in UTF-8. Nine spaces bring it to column
    // 21; counting bytes would give eight.
    WriteUserPreset("vortrag.json", "px10", kCustom, "Präsentation", "Für Vorträge");
    // The closing brace is left off, so parsing fails. Written after the presets because an
    // ofstream does not create the folder they made.
    std::ofstream(userPresets / "broken.json") << "{ \"format\": \"velorin-keys\"";

    const CtlRun run = Ctl({"preset", "list"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("PowerPoint           PX-20  Our own PowerPoint keys\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("PowerPoint           PX-10  PowerPoint slide show on Windows"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Talk                 PX-10  For the talk\n"), std::string::npos) << run.out;
    // Padded by the characters a name shows, not its bytes.
    EXPECT_NE(run.out.find("Präsentation         PX-10  Für Vorträge\n"), std::string::npos) << run.out;
    // Compared whole: the damaged file is the one thing reported, and the listing still ends with
    // status 0.
    EXPECT_EQ(run.err, "velorinctl: skipped " + (userPresets / "broken.json").string() + ": not valid JSON\n");

    const std::string id = sim.Plug("px20");
    // The name matches in lower case too. Ending with kCustom rather than kPowerPointPx20 shows
    // that the user's version was taken.
    const CtlRun applied = Ctl({"preset", "apply", "powerpoint"});
    ASSERT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(sim.Keys(id), kCustom);
}

TEST_F(VelorinctlPresetTest, ShowPrintsTheFileAndKeysOfEitherOrOneModel)
{
    // No remote is plugged in during this test: show works from the preset files, and --model
    // picks a version instead of a device.
    CtlRun run = Ctl({"preset", "show", "powerpoint", "--model", "px20"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "PowerPoint (PX-20): PowerPoint slide show on Windows: next, back, start, start here, black screen, end");
    // The path is matched from /share on, as what precedes it varies with the build. The table
    // must follow directly, and its codes are those of kPowerPointPx20 in key order.
    EXPECT_NE(run.out.find("/share/velorin/presets/powerpoint-px20.json\n"
                           "  1  Minus      Page Up                 004B\n"
                           "  2  Play/Pause Page Down               004E\n"
                           "  3  Stop       B                       0005\n"
                           "  4  Plus       F5                      003E\n"
                           "  5  Forward    Shift+F5                023E\n"
                           "  6  Back       Esc                     0029\n"),
              std::string::npos)
        << run.out;

    // Without --model both versions come back, the PX-10 first.
    run = Ctl({"preset", "show", "Google Slides", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto document = nlohmann::json::parse(run.out);
    EXPECT_EQ(document["format"], "velorinctl-preset-show");
    const auto &shown = document["presets"];
    ASSERT_EQ(shown.size(), 2u) << "both models";
    EXPECT_EQ(shown[0]["model"], "PX-10");
    EXPECT_EQ(shown[1]["model"], "PX-20");
    // Element 3 is key 4. In its code 033E the first byte adds Ctrl (01) and Shift (02), and 3E is
    // F5, as in 023E for Shift+F5 above.
    EXPECT_EQ(shown[1]["keys"][3]["combination"], "Ctrl+Shift+F5");
    EXPECT_EQ(shown[1]["keys"][3]["code"], "033E");
}

// Takes its rows from RefusedCase and inherits the preset folder, which the rows about a preset
// for the other model need.
class VelorinctlBadPresetTest : public VelorinctlPresetTest, public ::testing::WithParamInterface<RefusedCase> {};

// Refused before anything is sent, with the reason.
TEST_P(VelorinctlBadPresetTest, IsAUsageErrorAndWritesNothing)
{
    // Gives the other-model rows a preset without a PX-10 version. It is written before the PX-10
    // is plugged in, so that its export finds a single remote.
    WriteUserPreset("px20-only.json", "px20", kCustom, "Only PX-20", "One model");
    ExpectRefusedAndNothingStored(GetParam(), sim.Plug("px10"));
}

// The expected texts are parts of the message, some cut short on purpose. A refusal repeats the
// name as typed, hence "only px-20" in one row and "Only PX-20" in another.
INSTANTIATE_TEST_SUITE_P(
    Presets, VelorinctlBadPresetTest,
    ::testing::Values(RefusedCase{"ShowUnknown",
                                  {"preset", "show", "Keynote"},
                                  "no preset is named \"Keynote\" (velorinctl preset list shows them)"},
                      RefusedCase{"ApplyUnknown", {"preset", "apply", "Keynote"}, "no preset is named \"Keynote\""},
                      RefusedCase{"ShowOtherModelOnly",
                                  {"preset", "show", "only px-20", "--model", "px10"},
                                  "the preset \"only px-20\" has no PX-10 version"},
                      RefusedCase{"ApplyOtherModelOnly",
                                  {"preset", "apply", "Only PX-20"},
                                  "the preset \"Only PX-20\" is for a PX-20, the remote is a PX-10 (--any-model"},
                      RefusedCase{"ApplyWithoutName", {"preset", "apply"}, "name is required"},
                      RefusedCase{"PresetWithoutCommand", {"preset"}, "A subcommand is required"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(VelorinctlPresetTest, ApplyStoresThePresetOfTheRemotesModelReadBack)
{
    const std::string px10 = sim.Plug("px10");
    // Run while the remote still has its factory keys, so key 5 is reported as going from 0051 to
    // 023E.
    CtlRun run = Ctl({"preset", "apply", "--dry-run", "PowerPoint"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("5  Play: Down Arrow (0051) -> Shift+F5 (023E)"), std::string::npos) << run.out;
    EXPECT_EQ(Stores(px10), 0) << "a dry run writes nothing";

    run = Ctl({"preset", "apply", "PowerPoint"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(sim.Keys(px10), kPowerPointPx10);
    EXPECT_NE(run.out.find("  6  Pause      Esc                     0029\n"), std::string::npos) << run.out;
    // The count covers the whole log since plugging in, so the dry run must have added nothing and
    // apply must store exactly once.
    EXPECT_EQ(Stores(px10), 1);
    // Read back after the store: the last report the remote got is a fetch.
    const std::vector<std::string> log = sim.Log(px10);
    ASSERT_FALSE(log.empty());
    // rfind with position 0 gives 0 just for a line that begins with the store prefix; other lines
    // give npos.
    EXPECT_NE(log.back().rfind("00 1B 01", 0), 0u) << log.back();

    // Two remotes: the choice picks one, and the preset of its model.
    const std::string px20 = sim.Plug("px20");
    run = Ctl({"preset", "apply", "PowerPoint"});
    EXPECT_EQ(run.status, 3) << "several remotes and no choice";
    // For apply, --model chooses among the plugged remotes, and the version of the preset follows
    // from the remote chosen.
    run = Ctl({"preset", "apply", "--model", "px20", "PowerPoint"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(sim.Keys(px20), kPowerPointPx20);
    // The same choice made by path. Going back to the factory keys shows that this run reached the
    // PX-10, which held the other preset until now.
    run = Ctl({"preset", "apply", "--device", PxsimServer::DevicePath(px10), "Factory keys"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(sim.Keys(px10), kPx10Factory);
}

TEST_F(VelorinctlPresetTest, ApplyTakesTheOtherModelsVersionOnlyWhenAskedAndFailsAsImportDoes)
{
    WriteUserPreset("px20-only.json", "px20", kCustom, "Only PX-20", "One model");
    const std::string id = sim.Plug("px10");
    // The PX-20 keys are taken by position, key 1 to key 1 and so on, so the PX-10 ends up with
    // kCustom unchanged.
    CtlRun run = Ctl({"preset", "apply", "--any-model", "only px-20"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(sim.Keys(id), kCustom);

    // Set after a successful apply, so the remote holds keys that differ from the preset and a
    // partial or mistaken store would be seen.
    sim.SetFault(id, "silent");
    run = Ctl({"preset", "apply", "PowerPoint"});
    EXPECT_EQ(run.status, 5);
    EXPECT_NE(run.err.find("no answer within 3 s"), std::string::npos) << run.err;
    sim.SetFault(id, "none");
    EXPECT_EQ(sim.Keys(id), kCustom) << "the remote keeps its keys";
}

TEST_F(VelorinctlPresetTest, HelpNamesThePresetCommands)
{
    CtlRun run = Ctl({"--help"});
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("preset"), std::string::npos) << run.out;
    run = Ctl({"preset", "--help"});
    ASSERT_EQ(run.status, 0);
    // Two spaces before the name and one after it match a row of the command list, not the same
    // word inside a sentence.
    for (const char *command : {"list", "show", "apply"})
        EXPECT_NE(run.out.find(std::string("  ") + command + " "), std::string::npos) << command << "\n" << run.out;
    run = Ctl({"preset", "apply", "--help"});
    ASSERT_EQ(run.status, 0);
    for (const char *option : {"--device", "--model", "--all", "--json", "--dry-run", "--any-model"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option << "\n" << run.out;
}

// With --all every remote gets the preset's version for its own model, each
// read back; a remote whose model the preset lacks is left out and said so.
TEST_F(VelorinctlPresetTest, ApplyWithAllGivesEachRemoteItsModelsVersion)
{
    // Used by the second run below; it has to be written while no remote is plugged in.
    WriteUserPreset("px20-only.json", "px20", kCustom, "Only PX-20", "One model");
    const std::string px10 = sim.Plug("px10");
    const std::string px20 = sim.Plug("px20");
    CtlRun run = Ctl({"preset", "apply", "--all", "PowerPoint", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(sim.Keys(px10), kPowerPointPx10);
    EXPECT_EQ(sim.Keys(px20), kPowerPointPx20);
    const auto document = nlohmann::json::parse(run.out);
    EXPECT_EQ(document["format"], "velorinctl-preset-apply");
    // Checked first, because the loop below would pass without a single comparison on an empty
    // list.
    ASSERT_EQ(document["remotes"].size(), 2u);
    for (const auto &remote : document["remotes"])
        EXPECT_EQ(remote["result"], "stored") << remote;

    run = Ctl({"preset", "apply", "--all", "Only PX-20"});
    // A remote left out for its model is not a failure: the run still ends with status 0.
    ASSERT_EQ(run.status, 0) << run.err;
    // The whole output is compared, so both remotes must be reported, in this order and with
    // nothing else around them.
    EXPECT_EQ(run.out, "PX-10  " + PxsimServer::DevicePath(px10) +
                           "  left out: the preset \"Only PX-20\" is for a PX-20, the remote is a PX-10 "
                           "(--any-model takes its keys in order anyway)\n"
                           "PX-20  " +
                           PxsimServer::DevicePath(px20) + "  stored, verified\n");
    // Still the keys of the first run: being left out means that nothing was stored on this
    // remote.
    EXPECT_EQ(sim.Keys(px10), kPowerPointPx10);
    EXPECT_EQ(sim.Keys(px20), kCustom);
}

}  // namespace

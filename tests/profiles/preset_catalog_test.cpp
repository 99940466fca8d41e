// The preset catalog over two folders, the user's before the shipped one:
// what is listed, what hides what, and what is skipped and why.
#include "path_text.h"
#include "preset_catalog.h"
#include "profile_file.h"
#include "unique_temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using profiles::ExportProfile;
using profiles::LoadPresetCatalog;
using profiles::Preset;
using profiles::PresetCatalog;
using profiles::PresetOrigin;
using profiles::Profile;

// A PX-10 or PX-20 preset whose first key sends usage `firstKey`, so tests
// can tell copies of one name apart.
std::string PresetText(Model model, std::optional<std::string> name, uint8_t firstKey = 0x4E,
                       std::optional<std::string> description = "a preset")
{
    // Byte 0 comes before the keys, then each key has a modifier byte and a usage byte, so
    // block[2] is the usage of the first key. 0x4E is already the default there on a PX-10; on a
    // PX-20, whose default is 0x4B, it changes the block.
    KeyDataBlock block = DefaultKeyDataBlock(model);
    block[2] = firstKey;
    return ExportProfile(Profile{model, block, std::move(name), std::move(description)});
}

// Each test fills two sibling folders under one root and loads the catalog from disk afterwards,
// so what it writes after a Load() shows only in the next one.
class PresetCatalogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(user);
        fs::create_directories(shipped);
    }

    void Write(const fs::path &file, const std::string &text) { std::ofstream(file, std::ios::binary) << text; }
    PresetCatalog Load() const
    {
        // The order of this list is the order of precedence: the user's folder comes first, so its
        // presets hide shipped ones of the same name and model.
        return LoadPresetCatalog({{user, PresetOrigin::User}, {shipped, PresetOrigin::Shipped}});
    }
    std::vector<std::string> Listed(const PresetCatalog &catalog) const
    {
        // Name and model are joined into one text, such as "PowerPoint PX-10", so one comparison
        // checks content and order together.
        std::vector<std::string> listed;
        for (const Preset &preset : catalog.presets)
            listed.push_back(preset.name + " " + ModelName(preset.model));
        return listed;
    }

    UniqueTempFolder own{"velorin-presets"};
    // Each path is built from the one before it, so own, root, user and shipped must keep this
    // order of declaration.
    const fs::path root = own.Path();
    const fs::path user = root / "user";
    const fs::path shipped = root / "shipped";
};

TEST_F(PresetCatalogTest, ListsBothFoldersByNameThenModel)
{
    // The PX-20 file is written first and the user's preset last, so the expected order can come
    // neither from the order of writing nor from the order of the folders.
    Write(shipped / "powerpoint-px20.json", PresetText(Model::Px20, "PowerPoint"));
    Write(shipped / "powerpoint-px10.json", PresetText(Model::Px10, "PowerPoint", 0x4E, "Slide show keys"));
    Write(shipped / "impress-px10.json", PresetText(Model::Px10, "LibreOffice Impress"));
    Write(user / "talk.json", PresetText(Model::Px10, std::nullopt, 0x4E, std::nullopt));

    const PresetCatalog catalog = Load();
    EXPECT_TRUE(catalog.skipped.empty());
    EXPECT_EQ(Listed(catalog), (std::vector<std::string>{"LibreOffice Impress PX-10", "PowerPoint PX-10",
                                                         "PowerPoint PX-20", "talk PX-10"}));
    // Find ignores case: "powerpoint" reaches the preset named "PowerPoint".
    const Preset *powerpoint = catalog.Find("powerpoint", Model::Px10);
    ASSERT_NE(powerpoint, nullptr);
    EXPECT_EQ(powerpoint->description, "Slide show keys");
    EXPECT_EQ(powerpoint->file, shipped / "powerpoint-px10.json");
    EXPECT_EQ(powerpoint->origin, PresetOrigin::Shipped);
    EXPECT_FALSE(powerpoint->overrides);
    // Holds because the first key was given as 0x4E, the PX-10 default, so PresetText left the
    // block unchanged.
    EXPECT_EQ(powerpoint->profile.block, DefaultKeyDataBlock(Model::Px10));

    // A profile without a name is named by its file; without a description it has none.
    const Preset *talk = catalog.Find("TALK", Model::Px10);
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->description, "");
    EXPECT_EQ(talk->origin, PresetOrigin::User);
    // A name that exists for the other model alone gives a null pointer, not the nearest match.
    EXPECT_EQ(catalog.Find("talk", Model::Px20), nullptr);

    // Named returns the copies for both models, here two, and compares the whole name: "Power"
    // below finds nothing although "PowerPoint" starts with it.
    EXPECT_EQ(catalog.Named("PowerPoint").size(), 2u);
    EXPECT_EQ(catalog.ForModel(Model::Px20).size(), 1u);
    EXPECT_TRUE(catalog.Named("Power").empty());
}

TEST_F(PresetCatalogTest, TheUsersPresetOfTheSameNameAndModelHidesTheShippedOne)
{
    Write(shipped / "powerpoint-px10.json", PresetText(Model::Px10, "PowerPoint", 0x4E));
    Write(shipped / "powerpoint-px20.json", PresetText(Model::Px20, "PowerPoint", 0x4B));
    // The file has another name than the shipped one and its preset name is in lower case, so
    // hiding must go by the name inside the profile, in any case. The usages 0x4E, 0x4B and 0x28
    // tell the three copies apart.
    Write(user / "my-powerpoint.json", PresetText(Model::Px10, "powerpoint", 0x28));

    const PresetCatalog catalog = Load();
    // A hidden shipped preset is no error: it is recorded in overrides of the preset that hides
    // it, not in skipped.
    EXPECT_TRUE(catalog.skipped.empty());
    ASSERT_EQ(catalog.presets.size(), 2u);
    const Preset *mine = catalog.Find("PowerPoint", Model::Px10);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->origin, PresetOrigin::User);
    EXPECT_EQ(mine->profile.block[2], 0x28);
    EXPECT_EQ(mine->overrides, shipped / "powerpoint-px10.json");
    // The other model's shipped preset of that name stays.
    const Preset *px20 = catalog.Find("PowerPoint", Model::Px20);
    ASSERT_NE(px20, nullptr);
    EXPECT_EQ(px20->origin, PresetOrigin::Shipped);
    EXPECT_FALSE(px20->overrides);
}

// A damaged user file does not hide the shipped preset, and nothing crashes.
TEST_F(PresetCatalogTest, FilesThatAreNoPresetAreSkippedWithTheirReason)
{
    Write(shipped / "powerpoint-px10.json", PresetText(Model::Px10, "PowerPoint"));
    // Broken off in the middle of the JSON, under the same file name as the shipped preset.
    Write(user / "powerpoint-px10.json", "{ \"format\": \"velorin-keys\", ");
    // Model and keys are missing too, but the version is what gets reported, so the user learns
    // that the file is newer and not that it is damaged.
    Write(user / "newer.json", "{\"format\": \"velorin-keys\", \"version\": 9}");
    // One byte past the limit. Spaces alone are no valid JSON either, so the reason expected below
    // shows that the size is judged first.
    Write(user / "huge.json", std::string(profiles::kProfileReadLimit + 1, ' '));
    Write(user / "a.json", PresetText(Model::Px20, "Twice", 0x4E));
    // Same name but for case, and same model, within one folder: here the second file is skipped,
    // where across two folders it would be hidden.
    Write(user / "b.json", PresetText(Model::Px20, "twice", 0x4B));
    // Not looked at: other extensions, hidden files, folders.
    Write(user / "notes.txt", "not json");
    Write(user / ".powerpoint-px10.json.swp", "half");
    // A folder with the right extension, so the extension alone cannot decide what gets read.
    fs::create_directories(user / "old.json");

    const PresetCatalog catalog = Load();
    EXPECT_EQ(Listed(catalog), (std::vector<std::string>{"PowerPoint PX-10", "Twice PX-20"}));
    EXPECT_EQ(catalog.Find("PowerPoint", Model::Px10)->origin, PresetOrigin::Shipped);
    EXPECT_EQ(catalog.Find("twice", Model::Px20)->file, user / "a.json") << "the first by file name";

    // A file name within the user's folder and a piece of text its reason must contain.
    struct Expected {
        const char *file;
        std::string says;
    };
    // Listed by file name, the order in which the catalog reports skipped files; the loop below
    // pairs the two lists by index.
    const Expected expected[] = {
        {"b.json", "the PX-20 preset \"twice\" is already " + profiles::PathText(user / "a.json")},
        {"huge.json", "larger than 64 KiB"},
        {"newer.json", "made by a newer Velorin"},
        {"powerpoint-px10.json", "not valid JSON"},
    };
    // Stops the test on a different count, since the loop would otherwise index past the end of
    // the shorter list.
    ASSERT_EQ(catalog.skipped.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(catalog.skipped[i].file, user / expected[i].file);
        EXPECT_NE(catalog.skipped[i].reason.find(expected[i].says), std::string::npos) << catalog.skipped[i].reason;
    }
}

TEST_F(PresetCatalogTest, AMissingFolderHoldsNothingAndAFileInItsPlaceIsNamed)
{
    Write(shipped / "powerpoint-px10.json", PresetText(Model::Px10, "PowerPoint"));
    // SetUp made this folder. Removing it also frees the path for the plain file written further
    // down.
    fs::remove_all(user);
    PresetCatalog catalog = Load();
    EXPECT_EQ(Listed(catalog), std::vector<std::string>{"PowerPoint PX-10"});
    EXPECT_TRUE(catalog.skipped.empty());

    Write(user, "a file where the folder should be");
    catalog = Load();
    EXPECT_EQ(Listed(catalog), std::vector<std::string>{"PowerPoint PX-10"});
    ASSERT_EQ(catalog.skipped.size(), 1u);
    EXPECT_EQ(catalog.skipped[0].file, user);
    // The reason leaves out the path, which the entry holds in its file field.
    EXPECT_EQ(catalog.skipped[0].reason, "is not a folder");
}

// Names and folders beyond ASCII: a user's folder under a name in any script.
TEST_F(PresetCatalogTest, NamesAndPathsBeyondAscii)
{
    // The text goes through PathFromText because a path built straight from a narrow string is
    // read in the platform's own encoding, which on Windows need not be UTF-8.
    const fs::path folder = profiles::PathFromText(profiles::PathText(root) + "/Präsentationen");
    fs::create_directories(folder);
    // With no name in the profile, the preset's name must come from the file name without its
    // extension, umlauts intact.
    Write(folder / profiles::PathFromText("Vortrag über Kräne.json"), PresetText(Model::Px10, std::nullopt));
    const PresetCatalog catalog = LoadPresetCatalog({{folder, PresetOrigin::User}});
    // If the preset was skipped instead, the message gives the reason; the empty check keeps it
    // from indexing an empty list.
    ASSERT_EQ(catalog.presets.size(), 1u) << (catalog.skipped.empty() ? "" : catalog.skipped[0].reason);
    EXPECT_EQ(catalog.presets[0].name, "Vortrag über Kräne");
    EXPECT_EQ(catalog.presets[0].file, folder / profiles::PathFromText("Vortrag über Kräne.json"));
}

}  // namespace

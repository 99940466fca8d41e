// The presets the packages ship, found as an installed program finds them:
// from this program's own file (the build tree has them in the same place).
// Each one loads, re-exports byte for byte, carries its name and one-line
// description, and exists for both models.
#include "path_text.h"
#include "preset_catalog.h"
#include "profile_file.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using profiles::Preset;
using profiles::PresetCatalog;
using profiles::PresetOrigin;

// The shipped folder alone: the user's own folder of the machine running
// the tests is no business of theirs.
PresetCatalog ShippedCatalog()
{
    std::vector<profiles::PresetFolder> folders;
    for (const profiles::PresetFolder &folder : profiles::PresetFolders()) {
        if (folder.origin == PresetOrigin::Shipped) folders.push_back(folder);
    }
    EXPECT_EQ(folders.size(), 1u);
    return profiles::LoadPresetCatalog(folders);
}

TEST(ShippedPresets, EachLoadsAndReexportsByteForByte)
{
    const PresetCatalog catalog = ShippedCatalog();
    for (const auto &skipped : catalog.skipped)
        ADD_FAILURE() << profiles::PathText(skipped.file) << ": " << skipped.reason;
    ASSERT_FALSE(catalog.presets.empty());
    for (const Preset &preset : catalog.presets) {
        std::string text;
        std::string error;
        ASSERT_TRUE(profiles::ReadProfileFile(preset.file, text, error)) << error;
        EXPECT_EQ(profiles::ExportProfile(preset.profile), text) << profiles::PathText(preset.file);
        EXPECT_TRUE(preset.profile.name) << profiles::PathText(preset.file) << " names itself";
        EXPECT_FALSE(preset.description.empty()) << profiles::PathText(preset.file);
        EXPECT_LE(preset.description.size(), 120u) << preset.description;
        // The file's name says the model, so the two of a program sit side by side.
        const std::string suffix = preset.model == Model::Px10 ? "-px10.json" : "-px20.json";
        const std::string file = profiles::PathText(preset.file.filename());
        EXPECT_TRUE(file.size() > suffix.size() &&
                    file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
            << file;
    }
}

TEST(ShippedPresets, EveryProgramForBothModelsAndTheFactoryKeysAsTheRemoteHasThem)
{
    const PresetCatalog catalog = ShippedCatalog();
    std::map<std::string, std::set<Model>> models;
    for (const Preset &preset : catalog.presets)
        models[preset.name].insert(preset.model);
    for (const char *program : {"PowerPoint", "LibreOffice Impress", "Google Slides", "PDF viewer", "Factory keys"})
        EXPECT_EQ(models[program].size(), 2u) << program;
    for (const auto &[name, both] : models)
        EXPECT_EQ(both.size(), 2u) << name << " exists for one model only";
    for (Model model : kModels) {
        const Preset *factory = catalog.Find("Factory keys", model);
        ASSERT_NE(factory, nullptr);
        EXPECT_EQ(factory->profile.block, DefaultKeyDataBlock(model));
    }
}

}  // namespace

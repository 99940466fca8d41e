// The presets: ordinary profile files in the preset folders, each carrying
// its name and a one-line description. A preset is known by its name and
// model together (there is a "PowerPoint" for each model); one in an earlier
// folder hides one of the same name and model in a later folder, so a user's
// own preset replaces the shipped one. A file that does not read as a
// profile is listed as skipped with the reason, and the others still load.
#ifndef VELORIN_PROFILES_PRESET_CATALOG_H
#define VELORIN_PROFILES_PRESET_CATALOG_H

#include "model.h"
#include "preset_folders.h"
#include "profile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace profiles {

struct Preset {
    std::string name;  // the file's "name", else its file name without ".json"
    std::string description;  // the file's "description", else empty
    Model model = Model::Px10;
    std::filesystem::path file;
    PresetOrigin origin = PresetOrigin::Shipped;
    Profile profile;  // the keys, as the file holds them
    std::optional<std::filesystem::path> overrides;  // the later folder's file this one hides
};

struct SkippedPreset {
    std::filesystem::path file;  // or the folder, when it cannot be listed
    std::string reason;
};

struct PresetCatalog {
    std::vector<Preset> presets;  // by name (in any case), then model
    std::vector<SkippedPreset> skipped;

    // The preset of this name (in any case) and model, or null.
    const Preset *Find(std::string_view name, Model model) const;
    // Every preset of this name, of either model.
    std::vector<const Preset *> Named(std::string_view name) const;
    // The presets for a remote of this model, in list order.
    std::vector<const Preset *> ForModel(Model model) const;
};

// Reads every "*.json" file of the folders, first folder first. A folder
// that does not exist holds no presets; one that cannot be listed is skipped.
PresetCatalog LoadPresetCatalog(const std::vector<PresetFolder> &folders);

// The catalog of this program's own folders.
inline PresetCatalog LoadPresetCatalog()
{
    return LoadPresetCatalog(PresetFolders());
}

// Names compare in any case, as a user types them.
bool SamePresetName(std::string_view a, std::string_view b);

}  // namespace profiles

#endif

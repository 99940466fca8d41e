// Where presets are looked for, first folder first: the user's own folder,
// where a site adds its own or replaces a shipped one, then the folder of
// presets shipped with the program, found from the program's own file so a
// build tree and an installed package both work.
//
//   Linux:   $XDG_DATA_HOME/velorin/presets (~/.local/share without it),
//            then <program>/../share/velorin/presets (/usr/share/... installed)
//   Windows: %APPDATA%\Velorin\presets, then <program's folder>\presets
#ifndef VELORIN_PROFILES_PRESET_FOLDERS_H
#define VELORIN_PROFILES_PRESET_FOLDERS_H

#include <filesystem>
#include <optional>
#include <vector>

namespace profiles {

enum class PresetOrigin {
    User,  // the user's own folder
    Shipped,  // installed with the program
};

struct PresetFolder {
    std::filesystem::path path;
    PresetOrigin origin;
};

// What the folders depend on: the environment and the program's own file.
struct PresetPlaces {
    std::optional<std::filesystem::path> xdgDataHome;  // Linux
    std::optional<std::filesystem::path> home;  // Linux
    std::optional<std::filesystem::path> appData;  // Windows
    std::filesystem::path executable;  // the running program's file
};

// This process's environment and executable.
PresetPlaces CurrentPresetPlaces();

// This platform's folders for these places, in search order. A place that
// is unset (no HOME, say) gives no folder rather than a relative one.
std::vector<PresetFolder> PresetFolders(const PresetPlaces &places);

inline std::vector<PresetFolder> PresetFolders()
{
    return PresetFolders(CurrentPresetPlaces());
}

}  // namespace profiles

#endif

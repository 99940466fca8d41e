/*
 * Gathers the environment and the program's own path into a plain record, then derives the folders
 * from that record alone, so the second step can be run with made-up places. The user's folder
 * comes first, which gives it precedence.
 */
#include "preset_folders.h"

#include <cstdlib>
#include <system_error>

namespace profiles {

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> Environment(const char *name)
{
    const char *value = std::getenv(name);
    // A variable set to nothing counts as unset.
    if (value == nullptr || *value == '\0') return std::nullopt;
    return fs::path(value);
}

}  // namespace

PresetPlaces CurrentPresetPlaces()
{
    PresetPlaces places;
    places.xdgDataHome = Environment("XDG_DATA_HOME");
    places.home = Environment("HOME");
    std::error_code error;
    // On failure the path is empty, hence not absolute, and the shipped folder is left out below.
    places.executable = fs::read_symlink("/proc/self/exe", error);
    return places;
}

std::vector<PresetFolder> PresetFolders(const PresetPlaces &places)
{
    std::vector<PresetFolder> folders;
    // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
    if (places.xdgDataHome && places.xdgDataHome->is_absolute())
        folders.push_back({*places.xdgDataHome / "velorin" / "presets", PresetOrigin::User});
    else if (places.home && places.home->is_absolute())
        folders.push_back({*places.home / ".local" / "share" / "velorin" / "presets", PresetOrigin::User});
    // Normalized as text, without touching the disk: /opt/v/bin/app gives
    // /opt/v/share/velorin/presets.
    if (places.executable.is_absolute())
        folders.push_back(
            {(places.executable.parent_path() / ".." / "share" / "velorin" / "presets").lexically_normal(),
             PresetOrigin::Shipped});
    return folders;
}

}  // namespace profiles

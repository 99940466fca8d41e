/*
 * Reads APPDATA and the program's path through the wide Win32 calls, then turns them into the
 * search list, user's folder first. A place that cannot be found ends up unset or empty and adds
 * no folder.
 */
#include "preset_folders.h"

#include <windows.h>

#include <cwchar>
#include <string>

namespace profiles {

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> Environment(const wchar_t *name)
{
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    // This size includes the terminator: 0 means unset or failed, 1 means empty.
    if (size <= 1) return std::nullopt;
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
    // On success the length excludes the terminator, so one not below size means the value grew
    // between the two calls.
    if (length == 0 || length >= size) return std::nullopt;
    value.resize(length);
    return fs::path(value);
}

fs::path ProgramFile()
{
    // A path may be longer than MAX_PATH; the buffer grows until it fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // The empty path is not absolute, so it yields no shipped folder.
        if (length == 0) return {};
        // A cut-off path fills the whole buffer, so only a shorter length proves a fit; otherwise
        // 260 becomes 520, then 1040.
        if (length < path.size()) {
            path.resize(length);
            return fs::path(path);
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

PresetPlaces CurrentPresetPlaces()
{
    PresetPlaces places;
    places.appData = Environment(L"APPDATA");
    places.executable = ProgramFile();
    return places;
}

std::vector<PresetFolder> PresetFolders(const PresetPlaces &places)
{
    std::vector<PresetFolder> folders;
    if (places.appData && places.appData->is_absolute())
        folders.push_back({*places.appData / "Velorin" / "presets", PresetOrigin::User});
    if (places.executable.is_absolute())
        folders.push_back({places.executable.parent_path() / "presets", PresetOrigin::Shipped});
    return folders;
}

}  // namespace profiles

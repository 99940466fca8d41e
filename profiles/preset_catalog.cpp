/*
 * Builds the preset list from the folders in the order given. Each folder is listed and sorted,
 * each file is read and imported, and the result is then kept, hidden by an earlier folder's
 * preset, or recorded as skipped with a reason. Failures to list or read are collected in the
 * catalog, so one bad file does not stop the rest. The lookups scan the finished list in order and
 * return pointers into it, so they hold only while the catalog lives and its list is unchanged.
 */
#include "preset_catalog.h"

#include "path_text.h"
#include "profile_file.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace profiles {

namespace {

namespace fs = std::filesystem;

char Lower(char c)
{
    // std::tolower is undefined for negative values, which the non-ASCII bytes of UTF-8 are where
    // char is signed.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool IsPresetFile(const fs::directory_entry &entry)
{
    const std::string name = PathText(entry.path().filename());
    // Hidden files are an editor's or a copy's leftovers.
    if (name.empty() || name.front() == '.') return false;
    // Lowered first, so "TALK.JSON" counts as well.
    std::string extension = PathText(entry.path().extension());
    std::transform(extension.begin(), extension.end(), extension.begin(), Lower);
    std::error_code error;
    // With an error code the test answers false instead of throwing; a folder named "old.json" is
    // left out too.
    return extension == ".json" && entry.is_regular_file(error);
}

// The folder's preset files by file name, or a reason it cannot be listed.
std::vector<fs::path> PresetFiles(const fs::path &folder, std::vector<SkippedPreset> &skipped)
{
    std::vector<fs::path> files;
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    // Tested before the error, which may be set for a missing folder as well; that case is not
    // worth a report.
    if (status.type() == fs::file_type::not_found) return files;
    if (error) {
        skipped.push_back({folder, "cannot read the folder: " + error.message()});
        return files;
    }
    if (status.type() != fs::file_type::directory) {
        skipped.push_back({folder, "is not a folder"});
        return files;
    }
    fs::directory_iterator it(folder, error);
    // increment reports a failure through the error code where ++ would throw. Files found before
    // the failure are still returned, along with the report.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        if (IsPresetFile(*it)) files.push_back(it->path());
    }
    if (error) skipped.push_back({folder, "cannot read the folder: " + error.message()});
    // A directory lists its entries in no set order. Sorting decides which of two files with the
    // same preset name is kept: the first by path.
    std::sort(files.begin(), files.end());
    return files;
}

// A preset of a file, or why it is skipped.
std::optional<Preset> ReadPreset(const fs::path &file, PresetOrigin origin, std::string &why)
{
    std::string text;
    if (!ReadProfileFile(file, text, why)) return std::nullopt;
    ProfileImport imported = ImportProfile(text);
    if (!imported.profile) {
        why = imported.error;
        return std::nullopt;
    }
    Preset preset;
    preset.name = imported.profile->name.value_or(PathText(file.stem()));
    preset.description = imported.profile->description.value_or("");
    preset.model = imported.profile->model;
    preset.file = file;
    preset.origin = origin;
    // Moved last, since the lines above still read from the imported profile.
    preset.profile = std::move(*imported.profile);
    return preset;
}

bool ListedBefore(const Preset &a, const Preset &b)
{
    const auto lower = [](const std::string &text) {
        std::string out = text;
        std::transform(out.begin(), out.end(), out.begin(), Lower);
        return out;
    };
    const std::string x = lower(a.name);
    const std::string y = lower(b.name);
    // Names that differ only in case are equal here, so the model decides their order.
    if (x != y) return x < y;
    return ModelNumber(a.model) < ModelNumber(b.model);
}

}  // namespace

bool SamePresetName(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many bytes from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

const Preset *PresetCatalog::Find(std::string_view name, Model model) const
{
    for (const Preset &preset : presets) {
        if (preset.model == model && SamePresetName(preset.name, name)) return &preset;
    }
    return nullptr;
}

std::vector<const Preset *> PresetCatalog::Named(std::string_view name) const
{
    std::vector<const Preset *> found;
    for (const Preset &preset : presets) {
        if (SamePresetName(preset.name, name)) found.push_back(&preset);
    }
    return found;
}

std::vector<const Preset *> PresetCatalog::ForModel(Model model) const
{
    std::vector<const Preset *> found;
    for (const Preset &preset : presets) {
        if (preset.model == model) found.push_back(&preset);
    }
    return found;
}

PresetCatalog LoadPresetCatalog(const std::vector<PresetFolder> &folders)
{
    PresetCatalog catalog;
    for (std::size_t folderIndex = 0; folderIndex < folders.size(); ++folderIndex) {
        const PresetFolder &folder = folders[folderIndex];
        // Splits the list in two: presets before this index came from earlier folders, those from
        // it on belong to this one. If the first folder gave 3 presets, the second folder's files
        // are checked against indexes 0 to 2 for hiding and from 3 on for twins.
        const std::size_t fromEarlierFolders = catalog.presets.size();
        for (const fs::path &file : PresetFiles(folder.path, catalog.skipped)) {
            std::string why;
            std::optional<Preset> preset = ReadPreset(file, folder.origin, why);
            if (!preset) {
                catalog.skipped.push_back({file, why});
                continue;
            }
            // Taken anew for each file, as the push_back below may move the list's storage.
            const auto begin = catalog.presets.begin();
            const auto same = [&](const Preset &other) {
                return other.model == preset->model && SamePresetName(other.name, preset->name);
            };
            const auto earlier = std::find_if(begin, begin + static_cast<std::ptrdiff_t>(fromEarlierFolders), same);
            if (earlier != begin + static_cast<std::ptrdiff_t>(fromEarlierFolders)) {
                // Just the first hidden file is remembered; a further one of the same name and
                // model is dropped without an entry.
                if (!earlier->overrides) earlier->overrides = file;
                continue;
            }
            // Two files of one folder have no precedence over each other, so the second is
            // reported rather than silently hidden.
            const auto twin =
                std::find_if(begin + static_cast<std::ptrdiff_t>(fromEarlierFolders), catalog.presets.end(), same);
            if (twin != catalog.presets.end()) {
                catalog.skipped.push_back({file, "the " + std::string(ModelName(preset->model)) + " preset \"" +
                                                     preset->name + "\" is already " + PathText(twin->file)});
                continue;
            }
            catalog.presets.push_back(std::move(*preset));
        }
    }
    // Sorted after the last folder, because the split by index above relies on the order of
    // loading.
    std::stable_sort(catalog.presets.begin(), catalog.presets.end(), ListedBefore);
    return catalog;
}

}  // namespace profiles

/*
 * Lists, shows and applies the presets of a catalog that the caller has loaded. Listing and
 * showing only read the catalog, and print either text or one JSON document. Applying turns the
 * name into a function that picks a profile for a remote's model, and leaves opening, storing and
 * comparing to StoreProfiles. A failed lookup goes through PrintFailure, whose result becomes the
 * exit status.
 */
#include "preset_commands.h"

#include "exit_codes.h"
#include "json_output.h"
#include "path_text.h"
#include "remote_keys.h"
#include "remote_run.h"

#include <algorithm>
#include <iomanip>
#include <ostream>

namespace velorinctl {

namespace {

using json = Json;
using profiles::Preset;
using profiles::PresetCatalog;

const char *OriginName(profiles::PresetOrigin origin)
{
    return origin == profiles::PresetOrigin::User ? "user" : "shipped";
}

// The fields that list and show have in common; show adds the keys to them.
json PresetJson(const Preset &preset)
{
    return {{"name", preset.name},
            {"model", ModelName(preset.model)},
            {"description", preset.description},
            {"file", profiles::PathText(preset.file)},
            {"origin", OriginName(preset.origin)}};
}

// How many characters a UTF-8 text shows: its bytes but the continuation ones.
std::size_t ShownWidth(const std::string &text)
{
    // A continuation byte has 10 as its top two bits. For "é", bytes C3 A9, C3 masked gives C0 and
    // counts, A9 masked gives 80 and does not: width 1.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Written to err even with --json, so that out still holds a single document.
void ReportSkipped(const PresetCatalog &catalog, Output io)
{
    for (const profiles::SkippedPreset &skipped : catalog.skipped)
        io.err << "velorinctl: skipped " << profiles::PathText(skipped.file) << ": " << skipped.reason << "\n";
}

// Says that no preset has this name, and why one may be missing.
int NoSuchPreset(std::string_view command, const PresetCatalog &catalog, const std::string &name, Output io)
{
    // The status is kept while the skipped files are listed, so that the failure itself is printed
    // first.
    const int status = PrintFailure(
        command, {FailureCode::NoPreset, "no preset is named \"" + name + "\" (velorinctl preset list shows them)"},
        io);
    ReportSkipped(catalog, io);
    return status;
}

void PrintPreset(const Preset &preset, Output io)
{
    // The colon belongs to the description: a preset without one ends its line after the model.
    io.out << preset.name << " (" << ModelName(preset.model) << ")"
           << (preset.description.empty() ? "" : ": " + preset.description) << "\n"
           << "  " << profiles::PathText(preset.file) << "\n";
    PrintKeyLines(preset.model, preset.profile.block, io.out);
}

}  // namespace

int PresetListCommand(const PresetCatalog &catalog, Output io)
{
    ReportSkipped(catalog, io);
    if (io.json) {
        json presets = json::array();
        for (const Preset &preset : catalog.presets)
            presets.push_back(PresetJson(preset));
        json skipped = json::array();
        for (const profiles::SkippedPreset &file : catalog.skipped)
            skipped.push_back({{"file", profiles::PathText(file.file)}, {"reason", file.reason}});
        json document = Envelope("preset-list");
        document["presets"] = std::move(presets);
        document["skipped"] = std::move(skipped);
        io.out << JsonText(document) << "\n";
        return kExitSuccess;
    }
    // An empty catalog is an answer, not a failure: the status is success, as it is for the empty
    // array in JSON.
    if (catalog.presets.empty()) {
        io.out << "no preset found\n";
        return kExitSuccess;
    }
    // Names in a column, padded by the characters they show.
    std::size_t width = 0;
    // With the names "Deck" and "Talks" width becomes 5, and "Deck" gets 5 + 2 - 4 = 3 spaces,
    // "Talks" 2. As width is the largest of them all, the unsigned subtraction cannot wrap below
    // zero.
    for (const Preset &preset : catalog.presets)
        width = std::max(width, ShownWidth(preset.name));
    for (const Preset &preset : catalog.presets)
        io.out << preset.name << std::string(width + 2 - ShownWidth(preset.name), ' ') << ModelName(preset.model)
               << "  " << preset.description << "\n";
    return kExitSuccess;
}

int PresetShowCommand(const PresetCatalog &catalog, const std::string &name, std::optional<Model> model, Output io)
{
    std::vector<const Preset *> found = catalog.Named(name);
    if (model) {
        // Drops the versions for other models from this list of pointers only; the catalog is not
        // changed. Without a model every version of the name is shown.
        found.erase(std::remove_if(found.begin(), found.end(), [&](const Preset *p) { return p->model != *model; }),
                    found.end());
    }
    if (found.empty()) {
        // The filter may be what emptied the list, so the catalog is asked again: a name that
        // exists for another model gets a message about the version, an unknown name the general
        // one.
        if (model && !catalog.Named(name).empty())
            return PrintFailure(
                "preset-show",
                {FailureCode::NoPreset, "the preset \"" + name + "\" has no " + ModelName(*model) + " version"}, io);
        return NoSuchPreset("preset-show", catalog, name, io);
    }
    if (io.json) {
        json list = json::array();
        for (const Preset *preset : found) {
            json entry = PresetJson(*preset);
            entry["keys"] = KeysJson(preset->model, preset->profile.block);
            list.push_back(std::move(entry));
        }
        json document = Envelope("preset-show");
        document["presets"] = std::move(list);
        io.out << JsonText(document) << "\n";
        return kExitSuccess;
    }
    for (const Preset *preset : found)
        PrintPreset(*preset, io);
    return kExitSuccess;
}

int PresetApplyCommand(RemoteSession &session, const RemoteChoice &choice, const PresetCatalog &catalog,
                       const std::string &name, StoreOptions options, Output io)
{
    // Replaces the default "import", and must come before the first use of options.command.
    options.command = "preset-apply";
    const std::vector<const Preset *> found = catalog.Named(name);
    // Leaves before the session is used. It also guarantees that found has a first element, which
    // forModel relies on.
    if (found.empty()) return NoSuchPreset(options.command, catalog, name, io);
    // Each remote gets the preset's version for its model.
    const auto forModel = [&](Model model) -> ProfileForModel {
        // The version for the remote's own model wins, even with --any-model. Take a preset that
        // exists only for px10 and a px20 remote: Find gives null, then --any-model picks the px10
        // profile, and without it the answer is an OtherModel failure naming both models.
        if (const Preset *preset = catalog.Find(name, model)) return &preset->profile;
        if (options.anyModel) return &found.front()->profile;
        return CommandFailure(FailureCode::OtherModel, "the preset \"" + found.front()->name + "\" is for a " +
                                                           ModelName(found.front()->model) + ", the remote is a " +
                                                           ModelName(model) +
                                                           " (--any-model takes its keys in order anyway)");
    };
    return StoreProfiles(session, choice, forModel, options, io);
}

}  // namespace velorinctl

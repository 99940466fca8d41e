#include "preset_commands.h"

#include "exit_codes.h"
#include "path_text.h"
#include "remote_keys.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iomanip>
#include <ostream>

namespace velorinctl {

namespace {

using json = nlohmann::ordered_json;
using profiles::Preset;
using profiles::PresetCatalog;

std::string JsonText(const json &value)
{
    return value.dump(2, ' ', false, json::error_handler_t::replace);
}

const char *OriginName(profiles::PresetOrigin origin)
{
    return origin == profiles::PresetOrigin::User ? "user" : "shipped";
}

json PresetJson(const Preset &preset)
{
    return {{"name", preset.name},
            {"model", ModelName(preset.model)},
            {"description", preset.description},
            {"file", profiles::PathText(preset.file)},
            {"origin", OriginName(preset.origin)}};
}

json KeysJson(const Preset &preset)
{
    json keys = json::array();
    for (int slot = 0; slot < kKeyCount; ++slot) {
        const KeyCode code = profiles::KeyOfBlock(preset.profile.block, slot);
        keys.push_back({{"slot", slot + 1},
                        {"key", std::string(profiles::RemoteKeyNames(preset.model)[static_cast<std::size_t>(slot)])},
                        {"combination", KeyCodeText(code)},
                        {"code", profiles::KeyCodeHex(code)}});
    }
    return keys;
}

// How many characters a UTF-8 text shows: its bytes but the continuation ones.
std::size_t ShownWidth(const std::string &text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void ReportSkipped(const PresetCatalog &catalog, Output io)
{
    for (const profiles::SkippedPreset &skipped : catalog.skipped)
        io.err << "velorinctl: skipped " << profiles::PathText(skipped.file) << ": " << skipped.reason << "\n";
}

// Says that no preset has this name, and why one may be missing.
int NoSuchPreset(const PresetCatalog &catalog, const std::string &name, Output io)
{
    io.err << "velorinctl: no preset is named \"" << name << "\" (velorinctl preset list shows them)\n";
    ReportSkipped(catalog, io);
    return kExitUsage;
}

void PrintPreset(const Preset &preset, Output io)
{
    io.out << preset.name << " (" << ModelName(preset.model) << ")"
           << (preset.description.empty() ? "" : ": " + preset.description) << "\n"
           << "  " << profiles::PathText(preset.file) << "\n";
    for (int slot = 0; slot < kKeyCount; ++slot) {
        const KeyCode code = profiles::KeyOfBlock(preset.profile.block, slot);
        const std::string text = KeyCodeText(code);
        io.out << "  " << slot + 1 << "  " << std::left << std::setw(11)
               << profiles::RemoteKeyNames(preset.model)[static_cast<std::size_t>(slot)] << std::setw(24)
               << (text.empty() ? "(none)" : text) << profiles::KeyCodeHex(code) << "\n";
    }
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
        io.out << JsonText(json{{"presets", presets}, {"skipped", skipped}}) << "\n";
        return kExitSuccess;
    }
    if (catalog.presets.empty()) {
        io.out << "no preset found\n";
        return kExitSuccess;
    }
    // Names in a column, padded by the characters they show.
    std::size_t width = 0;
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
        found.erase(std::remove_if(found.begin(), found.end(), [&](const Preset *p) { return p->model != *model; }),
                    found.end());
    }
    if (found.empty()) {
        if (model && !catalog.Named(name).empty()) {
            io.err << "velorinctl: the preset \"" << name << "\" has no " << ModelName(*model) << " version\n";
            return kExitUsage;
        }
        return NoSuchPreset(catalog, name, io);
    }
    if (io.json) {
        json list = json::array();
        for (const Preset *preset : found) {
            json entry = PresetJson(*preset);
            entry["keys"] = KeysJson(*preset);
            list.push_back(std::move(entry));
        }
        io.out << JsonText(list) << "\n";
        return kExitSuccess;
    }
    for (const Preset *preset : found)
        PrintPreset(*preset, io);
    return kExitSuccess;
}

int PresetApplyCommand(RemoteSession &session, const RemoteChoice &choice, const PresetCatalog &catalog,
                       const std::string &name, StoreOptions options, Output io)
{
    const std::vector<const Preset *> found = catalog.Named(name);
    if (found.empty()) return NoSuchPreset(catalog, name, io);
    if (int status = OpenChosen(session, choice, io); status != kExitSuccess) return status;
    const Model model = session.OpenModel();
    const Preset *preset = catalog.Find(name, model);
    if (!preset) {
        if (!options.anyModel) {
            io.err << "velorinctl: the preset \"" << found.front()->name << "\" is for a "
                   << ModelName(found.front()->model) << ", the remote is a " << ModelName(model)
                   << " (--any-model takes its keys in order anyway)\n";
            return kExitUsage;
        }
        preset = found.front();
    }
    return StoreProfileInOpenRemote(session, preset->profile, options, io);
}

}  // namespace velorinctl

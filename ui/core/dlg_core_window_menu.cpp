// The window's context menu: presets, importing a profile into the boxes and
// exporting what the boxes show. Only the boxes change; the remote gets
// them with Save to Remote, as after typing.
#include "velorin_dlg_core.h"

#include "dlg_core_busy_scope.h"
#include "file_replace.h"
#include "path_text.h"
#include "profile.h"
#include "profile_file.h"

#include <array>

namespace {

// The last part of a path, as the messages name a file.
std::string FileNameOf(const std::string &path)
{
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string Quoted(const std::string &text)
{
    return "\"" + text + "\"";
}

const char *const kNothingChanged = " Nothing was changed.";

std::string ImportRefusal(const std::string &file, const profiles::ProfileImport &imported)
{
    switch (imported.kind) {
    case profiles::ProfileError::NotAProfile:
        return Quoted(file) + " is not a Velorin profile." + kNothingChanged;
    case profiles::ProfileError::NewerVersion:
        return Quoted(file) + " was saved by a newer version of Velorin, which this one cannot read." + kNothingChanged;
    case profiles::ProfileError::UnknownModel:
        return Quoted(file) + " is a profile for a remote this Velorin does not know." + kNothingChanged;
    case profiles::ProfileError::Damaged:
    case profiles::ProfileError::None:
        break;
    }
    return Quoted(file) + " is a damaged profile (" + imported.error + ")." + kNothingChanged;
}

std::string OtherModelRefusal(const std::string &what, Model profileModel, Model shownModel)
{
    return what + " is for the " + ModelName(profileModel) + ", but the remote shown is a " + ModelName(shownModel) +
           "." + kNothingChanged;
}

}  // namespace

std::string MenuTextOf(const std::string &name)
{
    std::string text;
    for (char c : name) {
        if (c == '&') text += '&';
        text += c;
    }
    return text;
}

std::optional<Model> CVelorinDlgCore::ShownModel() const
{
    if (m_nDisplayState == DISPLAY_PX10) return Model::Px10;
    if (m_nDisplayState == DISPLAY_PX20) return Model::Px20;
    return std::nullopt;
}

void CVelorinDlgCore::OnWindowContextMenu(POINT screenPoint)
{
    // A notification dispatched while the menu or a file dialog is open
    // waits: the boxes must still belong to the model the choice was made for.
    BusyScope busy(*this);
    const WindowMenu menu = DescribeWindowMenu();
    RunWindowMenuCommand(m_host.ShowWindowMenu(menu, screenPoint));
}

WindowMenu CVelorinDlgCore::DescribeWindowMenu()
{
    const std::optional<Model> model = ShownModel();
    m_menuPresets.clear();
    if (model) {
        const profiles::PresetCatalog catalog = m_loadPresets ? m_loadPresets() : profiles::LoadPresetCatalog();
        for (const profiles::Preset *preset : catalog.ForModel(*model))
            m_menuPresets.push_back(*preset);
    }

    WindowMenu menu;
    menu.presetsText = "&Presets";
    menu.presetsEnabled = model.has_value();
    for (size_t i = 0; i < m_menuPresets.size(); ++i) {
        const profiles::Preset &preset = m_menuPresets[i];
        menu.presets.push_back(
            {kWindowMenuFirstPreset + static_cast<int>(i), MenuTextOf(preset.name), preset.description, true});
    }
    menu.noPresetsText = model ? std::string("No presets for the ") + ModelName(*model) : "No remote shown";
    // The boxes are shown only with a remote's picture; without one there is
    // nothing to fill and nothing to write.
    menu.importItem = {kWindowMenuImport, "&Import profile\u2026", {}, model.has_value()};
    menu.exportItem = {kWindowMenuExport, "&Export profile\u2026", {}, model.has_value()};
    return menu;
}

void CVelorinDlgCore::RunWindowMenuCommand(int command)
{
    BusyScope busy(*this);
    // The remote may have gone while the menu was open.
    const std::optional<Model> model = ShownModel();
    if (!model || command == kWindowMenuNothing) return;
    if (command == kWindowMenuImport) {
        ImportProfileInto(*model);
        return;
    }
    if (command == kWindowMenuExport) {
        ExportProfileOf(*model);
        return;
    }
    const int index = command - kWindowMenuFirstPreset;
    if (index < 0 || static_cast<size_t>(index) >= m_menuPresets.size()) return;
    const profiles::Preset &preset = m_menuPresets[static_cast<size_t>(index)];
    if (preset.profile.model != *model) {
        ShowMessage(OtherModelRefusal("The preset " + Quoted(preset.name), preset.profile.model, *model),
                    MessageBoxKind::Ok);
        return;
    }
    FillBoxes(preset.profile.block);
}

void CVelorinDlgCore::ImportProfileInto(Model model)
{
    const std::optional<std::string> path = m_host.ChooseProfileToImport();
    if (!path) return;
    const std::string file = FileNameOf(*path);
    std::string text;
    std::string error;
    if (!profiles::ReadProfileFile(profiles::PathFromText(*path), text, error)) {
        ShowMessage("The profile " + Quoted(file) + " was not imported: " + error + "." + kNothingChanged,
                    MessageBoxKind::Ok);
        return;
    }
    const profiles::ProfileImport imported = profiles::ImportProfile(text);
    if (!imported.profile) {
        ShowMessage(ImportRefusal(file, imported), MessageBoxKind::Ok);
        return;
    }
    if (imported.profile->model != model) {
        ShowMessage(OtherModelRefusal(Quoted(file), imported.profile->model, model), MessageBoxKind::Ok);
        return;
    }
    FillBoxes(imported.profile->block);
}

void CVelorinDlgCore::ExportProfileOf(Model model)
{
    const std::optional<std::string> path = m_host.ChooseProfileToExport(std::string(ModelName(model)) + " keys.json");
    if (!path) return;
    std::array<KeyCode, kKeyCount> keys{};
    for (int n = 0; n < kKeyCount; ++n)
        keys[n] = g_KeySlots[n].keyCode;
    profiles::Profile profile;
    profile.model = model;
    profile.block = BuildKeyDataBlock(keys);
    std::string error;
    file_replace::Options options;
    options.pathIsUtf8 = true;
    if (!file_replace::ReplaceFileAtomically(*path, profiles::ExportProfile(profile), error, options))
        ShowMessage("The profile " + Quoted(FileNameOf(*path)) + " was not exported: " + error + ".",
                    MessageBoxKind::Ok);
}

void CVelorinDlgCore::FillBoxes(const KeyDataBlock &block)
{
    // As typing into each box would: the KeyCodes and labels change, the
    // selection, the capture state and what a save is allowed to write do not.
    ApplyKeyDataBlock(block.data());
    m_host.Invalidate();
}

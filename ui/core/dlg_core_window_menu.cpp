// The window's context menu: presets, importing a profile into the boxes and
// exporting what the boxes show. Only the boxes change; the remote gets
// them with Save to Remote, as after typing.
#include "velorin_dlg_core.h"

#include "dlg_core_busy_scope.h"
#include "file_replace.h"
#include "path_text.h"
#include "profile.h"
#include "profile_file.h"
#include "res/ui_text.h"

#include <array>

namespace {

// The last part of a path, as the messages name a file.
std::string FileNameOf(const std::string &path)
{
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The refusals are templates so that a translation can put the file and the
// models where its grammar wants them.
const char kNotAProfile[] = QT_TRANSLATE_NOOP("WindowMenu", "\"%1\" is not a Velorin profile. Nothing was changed.");
const char kNewerVersion[] = QT_TRANSLATE_NOOP(
    "WindowMenu", "\"%1\" was saved by a newer version of Velorin, which this one cannot read. Nothing was changed.");
const char kUnknownModel[] = QT_TRANSLATE_NOOP(
    "WindowMenu", "\"%1\" is a profile for a remote this Velorin does not know. Nothing was changed.");
// %2: what is wrong in it, as the profile reader says.
const char kDamaged[] = QT_TRANSLATE_NOOP("WindowMenu", "\"%1\" is a damaged profile (%2). Nothing was changed.");
// %2: the profile's model, %3: the model shown.
const char kFileOfOtherModel[] =
    QT_TRANSLATE_NOOP("WindowMenu", "\"%1\" is for the %2, but the remote shown is a %3. Nothing was changed.");
const char kPresetOfOtherModel[] = QT_TRANSLATE_NOOP(
    "WindowMenu", "The preset \"%1\" is for the %2, but the remote shown is a %3. Nothing was changed.");
// %2: the system's reason.
const char kNotImported[] =
    QT_TRANSLATE_NOOP("WindowMenu", "The profile \"%1\" was not imported: %2. Nothing was changed.");
const char kNotExported[] = QT_TRANSLATE_NOOP("WindowMenu", "The profile \"%1\" was not exported: %2.");

const char kPresetsText[] = QT_TRANSLATE_NOOP("WindowMenu", "&Presets");
const char kNoPresetsText[] = QT_TRANSLATE_NOOP("WindowMenu", "No presets for the %1");
const char kNoRemoteText[] = QT_TRANSLATE_NOOP("WindowMenu", "No remote shown");
const char kImportText[] = QT_TRANSLATE_NOOP("WindowMenu", "&Import profile\u2026");
const char kExportText[] = QT_TRANSLATE_NOOP("WindowMenu", "&Export profile\u2026");
// The name an export suggests; %1 is the model.
const char kSuggestedFileName[] = QT_TRANSLATE_NOOP("WindowMenu", "%1 keys.json");

std::string MenuText(const char *source, const std::vector<std::string> &arguments = {})
{
    return FillPlaceholders(UiText("WindowMenu", source), arguments);
}

std::string ImportRefusal(const std::string &file, const profiles::ProfileImport &imported)
{
    switch (imported.kind) {
    case profiles::ProfileError::NotAProfile:
        return MenuText(kNotAProfile, {file});
    case profiles::ProfileError::NewerVersion:
        return MenuText(kNewerVersion, {file});
    case profiles::ProfileError::UnknownModel:
        return MenuText(kUnknownModel, {file});
    case profiles::ProfileError::Damaged:
    case profiles::ProfileError::None:
        break;
    }
    return MenuText(kDamaged, {file, imported.error});
}

std::string OtherModelRefusal(const char *source, const std::string &name, Model profileModel, Model shownModel)
{
    return MenuText(source, {name, ModelName(profileModel), ModelName(shownModel)});
}

}  // namespace

const char kImportDialogTitle[] = QT_TRANSLATE_NOOP("WindowMenu", "Import profile");
const char kExportDialogTitle[] = QT_TRANSLATE_NOOP("WindowMenu", "Export profile");
const char kProfileFilterName[] = QT_TRANSLATE_NOOP("WindowMenu", "Velorin profiles");
const char kAllFilesFilterName[] = QT_TRANSLATE_NOOP("WindowMenu", "All files");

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
    menu.presetsText = MenuText(kPresetsText);
    menu.presetsEnabled = model.has_value();
    for (size_t i = 0; i < m_menuPresets.size(); ++i) {
        const profiles::Preset &preset = m_menuPresets[i];
        menu.presets.push_back(
            {kWindowMenuFirstPreset + static_cast<int>(i), MenuTextOf(preset.name), preset.description, true});
    }
    menu.noPresetsText = model ? MenuText(kNoPresetsText, {ModelName(*model)}) : MenuText(kNoRemoteText);
    // The boxes are shown only with a remote's picture; without one there is
    // nothing to fill and nothing to write.
    menu.importItem = {kWindowMenuImport, MenuText(kImportText), {}, model.has_value()};
    menu.exportItem = {kWindowMenuExport, MenuText(kExportText), {}, model.has_value()};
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
        ShowTranslatedMessage(OtherModelRefusal(kPresetOfOtherModel, preset.name, preset.profile.model, *model));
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
        ShowTranslatedMessage(MenuText(kNotImported, {file, error}));
        return;
    }
    const profiles::ProfileImport imported = profiles::ImportProfile(text);
    if (!imported.profile) {
        ShowTranslatedMessage(ImportRefusal(file, imported));
        return;
    }
    if (imported.profile->model != model) {
        ShowTranslatedMessage(OtherModelRefusal(kFileOfOtherModel, file, imported.profile->model, model));
        return;
    }
    FillBoxes(imported.profile->block);
}

void CVelorinDlgCore::ExportProfileOf(Model model)
{
    const std::optional<std::string> path =
        m_host.ChooseProfileToExport(MenuText(kSuggestedFileName, {ModelName(model)}));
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
        ShowTranslatedMessage(MenuText(kNotExported, {FileNameOf(*path), error}));
}

void CVelorinDlgCore::ShowTranslatedMessage(const std::string &text)
{
    m_host.MessageBox(text, MessageBoxKind::Ok);
}

void CVelorinDlgCore::FillBoxes(const KeyDataBlock &block)
{
    // As typing into each box would: the KeyCodes and labels change, the
    // selection, the capture state and what a save is allowed to write do not.
    ApplyKeyDataBlock(block.data());
    m_host.Invalidate();
}

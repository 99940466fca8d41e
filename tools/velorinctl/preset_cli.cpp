/*
 * Adds the preset command with its three subcommands to the parser and runs the one that was
 * parsed. The constructor ties the options to the object's own members and to the caller's
 * modelText and json by reference. The object must therefore exist before the parse and stay in
 * place until it is over, and Run has meaning only afterwards.
 */
#include "preset_cli.h"

#include "preset_commands.h"

namespace velorinctl {

PresetCli::PresetCli(CLI::App &app, const std::function<void(CLI::App *)> &addChoice, std::string &modelText,
                     bool &json)
{
    m_preset = app.add_subcommand("preset", "the presets for presentation programs: list, show NAME, apply NAME");
    m_preset->require_subcommand(1);
    m_list = m_preset->add_subcommand("list", "every preset: name, model, description");
    m_list->add_flag("--json", json, "JSON instead of text");
    m_show = m_preset->add_subcommand("show", "a preset's description, file and keys");
    m_show->add_option("name", m_name, "the preset's name, in any case")->required();
    m_show->add_option("--model", modelText, "only its version for this model: px10 or px20");
    m_show->add_flag("--json", json, "JSON instead of text");
    m_apply = m_preset->add_subcommand("apply", "store a preset's keys in the remote, read back and compared");
    addChoice(m_apply);
    // show and apply can share m_name because the parser accepts just one subcommand of preset per
    // run.
    m_apply->add_option("name", m_name, "the preset's name, in any case")->required();
    m_apply->add_flag("--dry-run", m_options.dryRun, "show what would change, and write nothing");
    m_apply->add_flag("--any-model", m_options.anyModel,
                      "take the other model's version, key by key in order, when the remote's model has none");
}

int PresetCli::Run(RemoteSession &session, const RemoteChoice &choice, Output io) const
{
    const profiles::PresetCatalog catalog = profiles::LoadPresetCatalog();
    if (m_list->parsed()) return PresetListCommand(catalog, io);
    if (m_show->parsed()) return PresetShowCommand(catalog, m_name, choice.model, io);
    // The parser demanded a subcommand, so with list and show ruled out this is apply.
    return PresetApplyCommand(session, choice, catalog, m_name, m_options, io);
}

}  // namespace velorinctl

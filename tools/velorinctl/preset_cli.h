// The command line of velorinctl preset: its three subcommands and their
// options, added to the tool's parser, and the run of the one given.
#ifndef VELORINCTL_PRESET_CLI_H
#define VELORINCTL_PRESET_CLI_H

#include "commands.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <string>

namespace velorinctl {

class PresetCli {
public:
    // addChoice adds --device, --model, --all and --json to a subcommand; show's own
    // --model goes to modelText as theirs does.
    PresetCli(CLI::App &app, const std::function<void(CLI::App *)> &addChoice, std::string &modelText, bool &json);

    bool Given() const { return m_preset->parsed(); }
    // show takes the choice's model as the version to show.
    int Run(RemoteSession &session, const RemoteChoice &choice, Output io) const;

private:
    CLI::App *m_preset = nullptr;
    CLI::App *m_list = nullptr;
    CLI::App *m_show = nullptr;
    CLI::App *m_apply = nullptr;
    std::string m_name;
    StoreOptions m_options;
};

}  // namespace velorinctl

#endif

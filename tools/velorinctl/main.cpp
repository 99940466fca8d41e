// velorinctl: list the PX-10 and PX-20 remotes, show and set their keys,
// restore the factory keys, and keep them in JSON profiles. Every write is
// read back from the remote before it counts.
#include "commands.h"
#include "exit_codes.h"
#include "preset_cli.h"
#include "process_exit.h"
#include "remote_keys.h"
#include "standard_streams.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

namespace {

constexpr const char *kDescription = "Shows and sets the six keys of a PX-10 or PX-20 presenter remote.\n"
                                     "Exit status: 0 success, 2 usage error, 3 no remote (or several and no choice),\n"
                                     "4 access denied, 5 the transfer failed, 6 a file cannot be read or written\n"
                                     "(standard output included), 7 the remote is busy with another program\n"
                                     "(nothing was sent; try again), 8 an internal error (out of memory, or a fault\n"
                                     "to report).";

int Run(int argc, char **argv)
{
    using namespace velorinctl;
    using profiles::ParseModelName;
    CLI::App app{kDescription, "velorinctl"};
    app.set_version_flag("--version", "velorinctl " VELORIN_VERSION);
    app.require_subcommand(1);

    RemoteChoice choice;
    std::string modelText;
    bool json = false;
    auto addChoice = [&](CLI::App *command) {
        command->add_option("--device", choice.device, "the remote at this path (as list shows it)");
        command->add_option("--model", modelText, "the only remote of this model: px10 or px20");
    };

    CLI::App *list = app.add_subcommand("list", "every remote found, and whether it can be opened");
    list->add_flag("--json", json, "JSON instead of text");
    CLI::App *show = app.add_subcommand("show", "the six keys of a remote");
    addChoice(show);
    show->add_flag("--json", json, "JSON instead of text");
    std::vector<std::string> pairs;
    CLI::App *set = app.add_subcommand("set", "set keys: SLOT COMBINATION [SLOT COMBINATION...], all in one store");
    addChoice(set);
    set->add_option("pairs", pairs, "SLOT (1-6 or the key's name) and COMBINATION (such as Ctrl+Shift+F5)")->required();
    CLI::App *defaults = app.add_subcommand("defaults", "store the factory keys of the remote's model");
    addChoice(defaults);
    std::string exportFile = "-";
    CLI::App *exportCommand = app.add_subcommand("export", "write the remote's keys as a JSON profile");
    addChoice(exportCommand);
    exportCommand->add_option("file", exportFile, "the profile to write, or - for standard output");
    std::string importFile;
    bool dryRun = false;
    bool anyModel = false;
    CLI::App *importCommand = app.add_subcommand("import", "store the keys of a JSON profile");
    addChoice(importCommand);
    importCommand->add_option("file", importFile, "the profile to read, or - for standard input")->required();
    importCommand->add_flag("--dry-run", dryRun, "show what would change, and write nothing");
    importCommand->add_flag("--any-model", anyModel, "take a profile of the other model, key by key in order");
    const PresetCli presetCommand(app, addChoice, modelText, json);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        const int status = app.exit(e);
        return status == 0 ? kExitSuccess : kExitUsage;
    }
    if (!modelText.empty()) {
        choice.model = ParseModelName(modelText);
        if (!choice.model) {
            std::cerr << "velorinctl: --model takes px10 or px20, not \"" << modelText << "\"\n";
            return kExitUsage;
        }
    }

    RemoteSession session;
    const Output io{std::cout, std::cerr, json};
    if (*list) return ListCommand(session, io);
    if (*show) return ShowCommand(session, choice, io);
    if (*set) return SetCommand(session, choice, pairs, io);
    if (*defaults) return DefaultsCommand(session, choice, io);
    if (*exportCommand) return ExportCommand(session, choice, exportFile, io);
    if (presetCommand.Given()) return presetCommand.Run(session, choice, io);
    return ImportCommand(session, choice, importFile, dryRun, anyModel, io);
}

}  // namespace

int main(int argc, char **argv)
{
    using namespace velorinctl;
    PrepareStandardStreams();
    const int status = RunReportingExceptions([&] { return Run(argc, argv); }, std::cerr);
    return FinishOutput(status, std::cout, stdout, std::cerr);
}

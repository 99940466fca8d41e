// velorinctl: list the PX-10 and PX-20 remotes, show and set their keys,
// restore the factory keys, and keep them in JSON profiles. Every write is
// read back from the remote before it counts.
#include "commands.h"
#include "exit_codes.h"
#include "preset_cli.h"
#include "process_exit.h"
#include "remote_keys.h"
#include "remote_run.h"
#include "standard_streams.h"
#include "tool_main.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstring>
#include <iostream>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// The statuses are written out by hand here and in exit_codes.h; a change to one needs the same
// change in the other.
constexpr const char *kDescription = "Shows and sets the six keys of a PX-10 or PX-20 presenter remote.\n"
                                     "Exit status: 0 success, 2 usage error, 3 no remote (or several and no choice),\n"
                                     "4 access denied, 5 the transfer failed, 6 a file cannot be read or written\n"
                                     "(standard output included), 7 the remote is busy with another program\n"
                                     "(nothing was sent; try again), 8 an internal error (out of memory, or a fault\n"
                                     "to report).\n"
                                     "With --json every command prints one JSON document, failures included:\n"
                                     "{\"format\": \"velorinctl-COMMAND\", \"version\": 1, ...}, and on a failure\n"
                                     "\"error\": {\"code\": ..., \"reason\": ...} (codes: see velorinctl(1)).\n"
                                     "With --all, set, defaults, import and preset apply go to every remote they\n"
                                     "fit, one after the other, a line each; the status is 0 only when every one\n"
                                     "holds the new keys.";

bool StandardErrorIsATerminal()
{
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}

// Whether the command line asks for JSON, read before the parser has
// accepted it: a refused command line is answered in JSON too.
bool AsksForJson(int argc, char **argv)
{
    // Starts at 1, since argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0) return true;
    }
    return false;
}

// Declares the whole command line, parses it, then runs the one command given and returns its exit
// status. The parser keeps references to the local variables and writes the options into them
// during the parse, so each must be declared before its option is added and live until the parse
// is over. An exception from a command leaves this function and is turned into a status by
// ToolMain.
int Run(int argc, char **argv)
{
    using namespace velorinctl;
    using profiles::ParseModelName;
    CLI::App app{kDescription, "velorinctl"};
    app.set_version_flag("--version", "velorinctl " VELORIN_VERSION);
    // Exactly one command must be given. A line without one fails in the parse, and the dispatch
    // further down relies on that.
    app.require_subcommand(1);

    // Shared by all the commands: one command is parsed per run, so the options of the others
    // never write here.
    RemoteChoice choice;
    std::string modelText;
    bool json = false;
    // Hands back the --device option so that addAll can declare --all as its opposite; commands
    // that take a single remote ignore the result.
    auto addChoice = [&](CLI::App *command) {
        CLI::Option *device =
            command->add_option("--device", choice.device, "the remote at this path (as list shows it)");
        command->add_option("--model", modelText,
                            "the only remote of this model: px10 or px20 (with --all: every one)");
        return device;
    };
    // Every remote the command fits, one after the other, each store read back.
    auto addAll = [&](CLI::App *command, CLI::Option *device) {
        // With excludes the parser itself refuses --all next to --device, so that pair ends as a
        // usage error before a remote is looked for.
        command
            ->add_flag("--all", choice.all,
                       "every remote plugged in that the command fits (by model), one after the other; "
                       "a line for each")
            ->excludes(device);
        command->add_flag("--json", json, "JSON instead of text");
    };

    CLI::App *list =
        app.add_subcommand("list", "every remote found, where it is plugged in, and whether it can be opened");
    list->add_flag("--json", json, "JSON instead of text");
    CLI::App *show = app.add_subcommand("show", "the six keys of a remote");
    addChoice(show);
    show->add_flag("--json", json, "JSON instead of text");
    std::vector<std::string> pairs;
    CLI::App *set = app.add_subcommand("set", "set keys: SLOT COMBINATION [SLOT COMBINATION...], all in one store");
    addAll(set, addChoice(set));
    // The values arrive as one flat list: "set 1 F5 2 Escape" fills pairs with four strings. The
    // parser sees to it that there is at least one, not that their number is even.
    set->add_option("pairs", pairs, "SLOT (1-6 or the key's name) and COMBINATION (such as Ctrl+Shift+F5)")->required();
    CLI::App *defaults = app.add_subcommand("defaults", "store the factory keys of the remote's model");
    addAll(defaults, addChoice(defaults));
    // The default stays when the argument is left out, so a plain "export" writes to standard
    // output. import has no such default: its file is required, and "-" must be typed.
    std::string exportFile = "-";
    CLI::App *exportCommand = app.add_subcommand("export", "write the remote's keys as a JSON profile");
    addChoice(exportCommand);
    exportCommand->add_option("file", exportFile, "the profile to write, or - for standard output");
    std::string importFile;
    bool dryRun = false;
    bool anyModel = false;
    CLI::App *importCommand = app.add_subcommand("import", "store the keys of a JSON profile");
    addAll(importCommand, addChoice(importCommand));
    importCommand->add_option("file", importFile, "the profile to read, or - for standard input")->required();
    importCommand->add_flag("--dry-run", dryRun, "show what would change, and write nothing");
    importCommand->add_flag("--any-model", anyModel, "take a profile of the other model, key by key in order");
    // The preset commands fill the same choice, modelText and json, so the check of --model after
    // the parse covers them too.
    const PresetCli presetCommand(
        app, [&](CLI::App *command) { addAll(command, addChoice(command)); }, modelText, json);

    // The command's name, for the format of its JSON document.
    const auto commandName = [&]() -> std::string {
        // Holds the commands the parser had recognised so far. It is empty when the line was
        // refused before one was reached, and the format is then "velorinctl-usage".
        const std::vector<CLI::App *> chosen = app.get_subcommands();
        if (chosen.empty()) return "usage";
        std::string name = chosen.front()->get_name();
        // "preset-apply": a command of commands names both.
        for (const CLI::App *inner : chosen.front()->get_subcommands())
            name += "-" + inner->get_name();
        return name;
    };
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        // --help and --version arrive here as well, as a ParseError with exit code 0. They are
        // left to app.exit and print their text even with --json.
        if (e.get_exit_code() != 0 && AsksForJson(argc, argv)) {
            PrintFailure(commandName(), {FailureCode::Usage, e.what()}, Output{std::cout, std::cerr, true});
            return kExitUsage;
        }
        // app.exit prints the help, the version or the error and returns the parser's own number,
        // such as 106 for a missing required argument. Any number but 0 becomes kExitUsage, so
        // that scripts see only the listed statuses.
        const int status = app.exit(e);
        return status == 0 ? kExitSuccess : kExitUsage;
    }
    const Output io{std::cout, std::cerr, json, StandardErrorIsATerminal()};
    // Checked after the parse and not by the parser, because json is set by now and io can carry
    // the refusal in the form asked for. Without --model, choice.model stays unset and no model is
    // demanded.
    if (!modelText.empty()) {
        choice.model = ParseModelName(modelText);
        if (!choice.model)
            return PrintFailure(commandName(),
                                {FailureCode::Usage, "--model takes px10 or px20, not \"" + modelText + "\""}, io);
    }

    RemoteSession session;
    try {
        // A CLI::App tests true when it was parsed. import has no test of its own: it is what
        // remains once the others are ruled out. A new command needs its line above that return,
        // or it would run as an import.
        if (*list) return ListCommand(session, io);
        if (*show) return ShowCommand(session, choice, io);
        if (*set) return SetCommand(session, choice, pairs, io);
        if (*defaults) return DefaultsCommand(session, choice, io);
        if (*exportCommand) return ExportCommand(session, choice, exportFile, io);
        if (presetCommand.Given()) return presetCommand.Run(session, choice, io);
        return ImportCommand(session, choice, importFile, dryRun, anyModel, io);
    } catch (const std::exception &e) {
        // The document says so too; the line on standard error and the
        // status come from RunReportingExceptions.
        if (json) PrintJsonFailure(commandName(), {FailureCode::Internal, e.what()}, std::cout);
        // A bare throw passes on the same exception with its own type.
        throw;
    }
}

}  // namespace

namespace velorinctl {

// The order matters: the streams are prepared before anything is written, and FinishOutput runs
// after the command so that it deals with all of its output. The exit status is what FinishOutput
// returns, not what Run returned.
int ToolMain(int argc, char **argv)
{
    PrepareStandardStreams();
    const int status = RunReportingExceptions([&] { return Run(argc, argv); }, std::cerr);
    return FinishOutput(status, std::cout, stdout, std::cerr);
}

}  // namespace velorinctl

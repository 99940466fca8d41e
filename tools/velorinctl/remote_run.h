// Running one command on remotes: the one the user chose, or with --all every
// remote present that the command fits, one after the other. Each remote is
// opened alone, its work takes its own turn on it (every store read back),
// and it gets one line of its own: model, path, result. Status 0 only when
// every remote the command fits did its work.
#ifndef VELORINCTL_REMOTE_RUN_H
#define VELORINCTL_REMOTE_RUN_H

#include "command_failure.h"
#include "commands.h"
#include "remote_session.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace velorinctl {

// What became of one remote.
struct RemoteOutcome {
    std::optional<CommandFailure> failure;  // none: the work is done
    KeyDataBlock keys{};  // done: what the remote holds now (a dry run: what it would hold)
    std::optional<KeyDataBlock> held;  // a dry run: what the remote holds, unchanged

    static RemoteOutcome Holds(const KeyDataBlock &keys) { return {std::nullopt, keys, std::nullopt}; }
    static RemoteOutcome Failed(CommandFailure why) { return {std::move(why), {}, std::nullopt}; }
};

struct RemoteCommand {
    explicit RemoteCommand(std::string_view commandName) : name(commandName) {}

    // The command's name: the JSON output's format is "velorinctl-" and it.
    std::string_view name;
    // Why the command does not fit a remote of this model (a profile of the
    // other model, a key name that model lacks); nothing when it fits.
    std::function<std::optional<CommandFailure>(Model)> misfit = [](Model) { return std::nullopt; };
    // The work on the remote the session holds open.
    std::function<RemoteOutcome(RemoteSession &)> work;
};

// Runs `command` on the remote `choice` names, or with choice.all on every
// one present (of choice.model, when given), and prints what became of it
// or of each. The exit status.
int RunOnRemotes(RemoteSession &session, const RemoteChoice &choice, const RemoteCommand &command, Output io);

// Prints a failure: a line on the error stream and, with --json, the
// command's document with its "error" on the output. Its status.
int PrintFailure(std::string_view command, const CommandFailure &failure, Output io);

// The six lines of keys show prints: slot, key name, combination, code.
void PrintKeyLines(Model model, const KeyDataBlock &block, std::ostream &out);

// The command's document with the failure's "error", on `out`.
void PrintJsonFailure(std::string_view command, const CommandFailure &failure, std::ostream &out);

// The failure an open of the remote met.
CommandFailure OpenFailure(RemoteSession::OpenResult result, const std::string &error);
// The failure a transfer of the session met (busy, other keys, or no valid answer).
CommandFailure TransferFailure(const RemoteSession &session, const std::string &error);

}  // namespace velorinctl

#endif

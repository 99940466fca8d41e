// The commands of velorinctl, each given its parsed arguments, writing to
// out and err, and answering an exit status. set, defaults and import take
// choice.all: every remote present that they fit, one after the other.
#ifndef VELORINCTL_COMMANDS_H
#define VELORINCTL_COMMANDS_H

#include "command_failure.h"
#include "profile.h"
#include "remote_session.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velorinctl {

struct Output {
    std::ostream &out;
    std::ostream &err;
    bool json = false;  // one JSON document on out (json_output.h) instead of text
    bool progress = false;  // err is a terminal: --all shows which remote it is at
};

int ListCommand(RemoteSession &session, Output io);
int ShowCommand(RemoteSession &session, const RemoteChoice &choice, Output io);
// pairs: SLOT COMBINATION, SLOT COMBINATION, ...
int SetCommand(RemoteSession &session, const RemoteChoice &choice, const std::vector<std::string> &pairs, Output io);
int DefaultsCommand(RemoteSession &session, const RemoteChoice &choice, Output io);
// file: a path, or "-" for standard output / input.
int ExportCommand(RemoteSession &session, const RemoteChoice &choice, const std::string &file, Output io);
int ImportCommand(RemoteSession &session, const RemoteChoice &choice, const std::string &file, bool dryRun,
                  bool anyModel, Output io);

struct StoreOptions {
    bool dryRun = false;  // show what would change, and write nothing
    bool anyModel = false;  // take a profile of the other model, key by key in order
    std::string_view command = "import";  // names the JSON output's format: "velorinctl-import"
};
// The write of import and preset apply: opens the chosen remote (with
// choice.all, every remote present, one after the other), refuses (leaves
// out) a remote of the other model unless asked, then stores the profile's
// keys, reads them back and compares (or, dry, shows what would change).
int StoreProfile(RemoteSession &session, const RemoteChoice &choice, const profiles::Profile &profile,
                 StoreOptions options, Output io);
// The profile a remote of a model gets, or why none fits it.
using ProfileForModel = std::variant<const profiles::Profile *, CommandFailure>;
// The same with a profile of each model's own (a preset has one per model).
int StoreProfiles(RemoteSession &session, const RemoteChoice &choice,
                  const std::function<ProfileForModel(Model)> &profileFor, StoreOptions options, Output io);

}  // namespace velorinctl

#endif

// The commands of velorinctl, each given its parsed arguments, writing to
// out and err, and answering an exit status.
#ifndef VELORINCTL_COMMANDS_H
#define VELORINCTL_COMMANDS_H

#include "profile.h"
#include "remote_session.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace velorinctl {

struct Output {
    std::ostream &out;
    std::ostream &err;
    bool json = false;
};

// Opens the chosen remote; a nonzero exit status (with the message written) when it cannot.
int OpenChosen(RemoteSession &session, const RemoteChoice &choice, Output io);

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
};
// The write of import and preset apply: opens the chosen remote, then
// stores the profile in it as StoreProfileInOpenRemote does.
int StoreProfile(RemoteSession &session, const RemoteChoice &choice, const profiles::Profile &profile,
                 StoreOptions options, Output io);
// Refuses a profile of the other model unless asked, then stores the
// profile's keys in the open remote, reads them back and compares (or, dry,
// shows what would change), and prints the keys the remote holds.
int StoreProfileInOpenRemote(RemoteSession &session, const profiles::Profile &profile, StoreOptions options, Output io);

}  // namespace velorinctl

#endif

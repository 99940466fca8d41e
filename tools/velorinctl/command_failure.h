// Why a command failed: a stable code for scripts (the "code" of a JSON
// output's "error"), the exit status it stands for, and the prose reason a
// person reads. The codes are part of the tool's interface, listed in its
// manual page; a code once given keeps its name and its status.
#ifndef VELORINCTL_COMMAND_FAILURE_H
#define VELORINCTL_COMMAND_FAILURE_H

#include <string>

namespace velorinctl {

enum class FailureCode {
    Usage,  // bad arguments
    BadCombination,  // a combination that names no key, or two keys
    BadKey,  // a slot or key name that is no key of the remote's model
    BadProfile,  // a profile that does not read whole
    OtherModel,  // a profile of the other model, without --any-model
    NoPreset,  // no preset of that name (for that model)
    NoRemote,  // no remote found, or none that the command fits
    SeveralRemotes,  // more than one remote, and no choice
    AccessDenied,  // the remote cannot be opened for lack of permission
    OpenFailed,  // the remote cannot be opened for another reason
    TransferFailed,  // a request got no valid answer
    KeysDiffer,  // the remote answered, but holds other keys than were stored
    Busy,  // another program kept the remote busy; nothing was sent
    FileUnreadable,  // a profile cannot be read, or is too large to be one
    FileUnwritable,  // a profile cannot be written
    SomeRemotesFailed,  // --all: at least one remote does not hold the new keys
    Internal,  // a fault of velorinctl's own
};

// The code's name in JSON: "no-remote".
const char *FailureCodeName(FailureCode code);
// The exit status of a failure with this code (SomeRemotesFailed: the
// status of its remotes' failures, given by whoever makes it).
int FailureCodeStatus(FailureCode code);

struct CommandFailure {
    FailureCode code = FailureCode::Internal;
    std::string reason;
    int status = FailureCodeStatus(code);

    CommandFailure(FailureCode failureCode, std::string why)
        : code(failureCode), reason(std::move(why)), status(FailureCodeStatus(failureCode))
    {}
};

}  // namespace velorinctl

#endif

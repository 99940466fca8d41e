/*
 * Turns a failure code into its name for scripts and into the exit status of the process. The two
 * switches are independent, so a new code needs a case in both. Neither has a default label, which
 * lets a compiler warn of a code left out. CommandFailure's constructor calls the status switch,
 * so a failure carries its status from the start.
 */
#include "command_failure.h"

#include "exit_codes.h"

namespace velorinctl {

const char *FailureCodeName(FailureCode code)
{
    switch (code) {
    case FailureCode::Usage:
        return "usage";
    case FailureCode::BadCombination:
        return "bad-combination";
    case FailureCode::BadKey:
        return "bad-key";
    case FailureCode::BadProfile:
        return "bad-profile";
    case FailureCode::OtherModel:
        return "other-model";
    case FailureCode::NoPreset:
        return "no-preset";
    case FailureCode::NoRemote:
        return "no-remote";
    case FailureCode::SeveralRemotes:
        return "several-remotes";
    case FailureCode::AccessDenied:
        return "access-denied";
    case FailureCode::OpenFailed:
        return "open-failed";
    case FailureCode::TransferFailed:
        return "transfer-failed";
    case FailureCode::KeysDiffer:
        return "keys-differ";
    case FailureCode::Busy:
        return "busy";
    case FailureCode::FileUnreadable:
        return "file-unreadable";
    case FailureCode::FileUnwritable:
        return "file-unwritable";
    case FailureCode::SomeRemotesFailed:
        return "some-remotes-failed";
    // Leaves the switch to share the return below with any value outside the enumeration, so the
    // result is never null.
    case FailureCode::Internal:
        break;
    }
    return "internal";
}

int FailureCodeStatus(FailureCode code)
{
    switch (code) {
    case FailureCode::Usage:
    case FailureCode::BadCombination:
    case FailureCode::BadKey:
    case FailureCode::BadProfile:
    case FailureCode::OtherModel:
    case FailureCode::NoPreset:
        return kExitUsage;
    case FailureCode::NoRemote:
    case FailureCode::SeveralRemotes:
        return kExitNoRemote;
    case FailureCode::AccessDenied:
        return kExitAccessDenied;
    case FailureCode::OpenFailed:
    case FailureCode::TransferFailed:
    case FailureCode::KeysDiffer:
    // Only the starting status: whoever makes this failure may overwrite the status field with
    // that of the remotes' own failures. With OpenFailed or TransferFailed it shares one status,
    // so scripts tell them apart by name.
    case FailureCode::SomeRemotesFailed:
        return kExitTransfer;
    case FailureCode::Busy:
        return kExitBusy;
    case FailureCode::FileUnreadable:
    case FailureCode::FileUnwritable:
        return kExitFile;
    case FailureCode::Internal:
        break;
    }
    return kExitInternal;
}

}  // namespace velorinctl

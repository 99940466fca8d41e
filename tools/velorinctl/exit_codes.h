// velorinctl's exit statuses, as its manual page lists them.
#ifndef VELORINCTL_EXIT_CODES_H
#define VELORINCTL_EXIT_CODES_H

namespace velorinctl {

enum ExitCode : int {
    kExitSuccess = 0,
    kExitUsage = 2,  // bad arguments, a bad combination, a bad profile
    kExitNoRemote = 3,  // no remote, or several and no choice
    kExitAccessDenied = 4,  // the remote cannot be opened for lack of permission
    kExitTransfer = 5,  // reading or storing failed, or the remote holds other keys than stored
    kExitFile = 6,  // a profile file cannot be read or written, or standard output cannot be written
    kExitBusy = 7,  // another program kept the remote busy; nothing was sent (try again)
    kExitInternal = 8,  // an unexpected error inside velorinctl (out of memory, or a fault to report)
};

}  // namespace velorinctl

#endif

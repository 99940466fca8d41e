// How velorinctl ends: whatever a command answered, its output must have
// reached standard output (a full disk or a closed pipe is a failure, not a
// success), and an exception that escaped a command ends it with one line and
// a status of its own rather than an abort (which mingw reports as 3, "no
// remote").
#ifndef VELORINCTL_PROCESS_EXIT_H
#define VELORINCTL_PROCESS_EXIT_H

#include <cstdio>
#include <functional>
#include <iosfwd>

namespace velorinctl {

// Runs `command`; an exception it lets out is one line on `err` and kExitInternal.
int RunReportingExceptions(const std::function<int()> &command, std::ostream &err);

// Flushes `out` and the C stream `file` it writes through and checks that
// everything written reached it. On a failed write says so on `err` and
// answers kExitFile, or `status` when that is a failure already.
int FinishOutput(int status, std::ostream &out, std::FILE *file, std::ostream &err);

}  // namespace velorinctl

#endif

/*
 * Turns the two ways a run can go wrong outside its command, an escaped exception and output that
 * never arrived, into a line on the error stream and an exit status.
 */
#include "process_exit.h"

#include "exit_codes.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <new>
#include <ostream>

namespace velorinctl {

int RunReportingExceptions(const std::function<int()> &command, std::ostream &err)
{
    try {
        return command();
    } catch (const std::bad_alloc &) {
        // Caught ahead of std::exception, its base class, which would otherwise take it.
        err << "velorinctl: out of memory\n";
    } catch (const std::exception &e) {
        err << "velorinctl: internal error: " << e.what() << "\n";
    } catch (...) {
        err << "velorinctl: internal error\n";
    }
    return kExitInternal;
}

int FinishOutput(int status, std::ostream &out, std::FILE *file, std::ostream &err)
{
    errno = 0;
    out.flush();
    // Kept here because errno is cleared again for the C flush; the stream's cause wins over the
    // file's.
    int cause = errno;
    const bool streamFailed = !out;
    errno = 0;
    const bool fileFailed = std::fflush(file) != 0 || std::ferror(file) != 0;
    if (cause == 0) cause = errno;
    if (!streamFailed && !fileFailed) return status;
    err << "velorinctl: cannot write to standard output";
    if (cause != 0) err << ": " << std::strerror(cause);
    err << "\n";
    return status == kExitSuccess ? kExitFile : status;
}

}  // namespace velorinctl

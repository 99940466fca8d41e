#include "state_file.h"

#include "file_replace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace pxsim {

ReadStatus ReadWholeFile(const std::string &path, std::string &content, std::string &error)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        error = path + ": " + std::strerror(errno);
        return ReadStatus::Failed;
    }
    content.clear();
    char chunk[4096];
    while (true) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n > 0) {
            content.append(chunk, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            error = path + ": " + std::strerror(errno);
            close(fd);
            return ReadStatus::Failed;
        }
    }
    close(fd);
    return ReadStatus::Ok;
}

bool ReplaceFileAtomically(const std::string &path, const std::string &content, std::string &error)
{
    // No fsync: the rename keeps the file whole when pxsim is killed, which
    // is what a test machine needs; waiting for the disk would cost each
    // store milliseconds. The remotes' keys are pxsim's user's alone.
    file_replace::Options options;
    options.syncToDisk = false;
    options.privateToOwner = true;
    return file_replace::ReplaceFileAtomically(path, content, error, options);
}

}  // namespace pxsim

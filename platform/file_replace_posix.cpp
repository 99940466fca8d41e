#include "file_replace.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace file_replace {

namespace {

std::string Reason(const std::string &file, int error)
{
    return file + ": " + std::strerror(error);
}

std::string FolderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new file beside `path` that no one else has: its name ends in random
// letters, and O_EXCL refuses a name that exists (another writer's, or one
// left by a process killed earlier).
int CreateTemporary(const std::string &path, bool privateToOwner, std::string &temporary)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix = ".tmp.";
        for (int i = 0; i < 8; ++i)
            suffix += kLetters[random() % (sizeof kLetters - 1)];
        temporary = path + suffix;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, privateToOwner ? 0600 : 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, const std::string &content)
{
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// The rename itself reaches the disk only with the folder's entries.
void SyncFolder(const std::string &path)
{
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    ::fsync(folder);
    ::close(folder);
}

// A device or a pipe (/dev/stdout, /dev/null, a shell's /dev/fd/N) has no
// content to lose and cannot be renamed over: it is written as it is.
bool WriteInPlace(const std::string &path, const std::string &content, std::string &error)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        error = Reason(path, errno);
        return false;
    }
    if (!WriteAll(fd, content)) {
        error = Reason(path, errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = Reason(path, errno);
        return false;
    }
    return true;
}

// The file a symbolic link leads to is the one replaced; the link stays.
std::string FileBehindLinks(const std::string &path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

bool ReplaceRegularFile(const std::string &shownPath, const std::string &path, const std::string &content,
                        std::string &error, const Options &options)
{
    std::string temporary;
    const int fd = CreateTemporary(path, options.privateToOwner, temporary);
    if (fd < 0) {
        error = Reason(shownPath, errno);
        return false;
    }
    auto fail = [&](int cause) {
        error = Reason(shownPath, cause);
        ::unlink(temporary.c_str());
        return false;
    };
    // A profile replaced keeps who may read it.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    if (!WriteAll(fd, content) || (options.syncToDisk && ::fsync(fd) != 0)) {
        const int cause = errno;
        ::close(fd);
        return fail(cause);
    }
    // close reports what a network file system could not write.
    if (::close(fd) != 0) return fail(errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(errno);
    if (options.syncToDisk) SyncFolder(path);
    return true;
}

}  // namespace

bool ReplaceFileAtomically(const std::string &path, const std::string &content, std::string &error,
                           const Options &options)
{
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        if (S_ISDIR(existing.st_mode)) {
            error = Reason(path, EISDIR);
            return false;
        }
        return WriteInPlace(path, content, error);
    }
    return ReplaceRegularFile(path, FileBehindLinks(path), content, error, options);
}

}  // namespace file_replace

/*
 * Both ends of a connection start from an Address, which turns a file path into something bind or
 * connect accepts. Listen replaces the file, binds, narrows its permissions and only then listens.
 * Connect and SendAll work on non-blocking sockets, so they wait in poll and measure each wait
 * against one deadline fixed at the start of the call. Failures come back as -1 or false; Listen
 * alone also hands its caller a reason.
 */
#include "unix_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace unix_socket {

namespace {

// Enough for a few starts at once; a raise request is taken at once.
constexpr int kBacklog = 8;
// How long a start waits between tries while the listener's queue is full.
constexpr int kRetryMs = 5;

using Clock = std::chrono::steady_clock;

// Never negative, since poll takes a negative timeout as no limit. Part milliseconds are cut off,
// so 0.9 ms left counts as 0.
int MsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until `fd` can be written to; false when time ran out or the wait failed.
bool WaitWritable(int fd, Clock::time_point deadline)
{
    for (;;) {
        pollfd waited{fd, POLLOUT, 0};
        const int ready = poll(&waited, 1, MsLeft(deadline));
        // An error or hang-up also wakes poll, and alone it does not count as writable.
        if (ready > 0) return (waited.revents & POLLOUT) != 0;
        if (ready == 0 || errno != EINTR) return false;
    }
}

// Reads errno, so callers build the reason before a close or unlink that could overwrite it.
std::string Reason(const std::string &what, const std::string &path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

Address::Address(const std::string &path)
{
    m_address.sun_family = AF_UNIX;
    constexpr std::size_t kRoom = sizeof m_address.sun_path;  // with the closing NUL
    // Strictly less, to leave room for the NUL: with Linux's 108-byte sun_path, 107 bytes fit and
    // 108 go through the directory.
    if (path.size() < kRoom) {
        std::memcpy(m_address.sun_path, path.c_str(), path.size() + 1);
        return;
    }
    const std::size_t slash = path.rfind('/');
    const std::string tooLong =
        "the socket path " + path + " is longer than a socket address holds (" + std::to_string(kRoom - 1) + " bytes)";
    if (slash == std::string::npos) {
        m_error = tooLong;
        return;
    }
    const std::string directory = slash == 0 ? std::string("/") : path.substr(0, slash);
#ifdef O_PATH
    // O_PATH needs no read permission on the directory; the descriptor only serves to name it.
    m_directoryFd = open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
#else
    m_directoryFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
    if (m_directoryFd < 0) {
        m_error = Reason("the socket path is too long and its directory cannot be opened:", directory);
        return;
    }
    const std::string viaDirectory = "/proc/self/fd/" + std::to_string(m_directoryFd);
    // substr keeps the slash: "/long/dir/a.sock" with descriptor 5 becomes
    // "/proc/self/fd/5/a.sock".
    const std::string shortPath = viaDirectory + path.substr(slash);
    if (shortPath.size() >= kRoom || access(viaDirectory.c_str(), F_OK) != 0) {
        m_error = shortPath.size() >= kRoom ? tooLong
                                            : Reason(tooLong + ", and its directory cannot be named as", viaDirectory);
        close(m_directoryFd);
        m_directoryFd = -1;
        return;
    }
    std::memcpy(m_address.sun_path, shortPath.c_str(), shortPath.size() + 1);
}

Address::~Address()
{
    // The short name leads through this descriptor, so the Address must outlive the bind or
    // connect that uses it.
    if (m_directoryFd >= 0) close(m_directoryFd);
}

int Listen(const std::string &path, std::string *error)
{
    const Address address(path);
    if (!address.IsValid()) {
        *error = address.Error();
        return -1;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *error = Reason("cannot make a socket for", path);
        return -1;
    }
    // bind fails if the name exists, even when its listener is dead. The file goes only once a
    // socket has been made, so an earlier failure leaves it in place.
    unlink(path.c_str());
    if (bind(fd, address.Get(), address.Size()) != 0) {
        *error = Reason("cannot bind", path);
        close(fd);
        return -1;
    }
    // Nobody can connect before listen(), and by then only this user may.
    if (chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0 || listen(fd, kBacklog) != 0) {
        *error = Reason("cannot listen on", path);
        unlink(path.c_str());
        close(fd);
        return -1;
    }
    return fd;
}

int Connect(const std::string &path, int timeoutMs)
{
    const Address address(path);
    if (!address.IsValid()) return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (connect(fd, address.Get(), address.Size()) == 0) return fd;
        if (errno == EINTR) continue;
        // A full queue: the listener is busy, not gone.
        if (errno == EAGAIN && MsLeft(deadline) > 0) {
            poll(nullptr, 0, kRetryMs);
            continue;
        }
        if (errno == EINPROGRESS && WaitWritable(fd, deadline)) {
            // Becoming writable only says that the attempt has ended; SO_ERROR says whether it
            // succeeded.
            int failure = 0;
            socklen_t size = sizeof failure;
            if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &size) == 0 && failure == 0) return fd;
        }
        close(fd);
        return -1;
    }
}

bool SendAll(int fd, const std::string &data, int timeoutMs)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL turns a vanished peer into an error instead of a SIGPIPE that would end the
        // process. After a partial send of 4 bytes out of 6, the next round offers the last 2.
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitWritable(fd, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

bool PeerIsThisUser(int fd)
{
#ifdef SO_PEERCRED
    ucred peer{};
    socklen_t size = sizeof peer;
    // A failed query counts as a different user, so the caller turns that peer away.
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    return getpeereid(fd, &uid, &gid) == 0 && uid == geteuid();
#endif
}

}  // namespace unix_socket

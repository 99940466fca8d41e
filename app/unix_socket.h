// Unix-domain stream sockets named by a file path, in plain POSIX: what the
// single-instance rule needs to listen for and send a raise request. Every
// socket made here is close-on-exec and non-blocking.
#ifndef VELORIN_UNIX_SOCKET_H
#define VELORIN_UNIX_SOCKET_H

#include <sys/socket.h>
#include <sys/un.h>

#include <string>

namespace unix_socket {

// The address of the socket file at `path`. A path longer than sun_path
// holds is reached through its directory, kept open and named as
// /proc/self/fd/N/NAME; when even that does not fit or cannot be opened the
// address is invalid and Error() says why.
class Address {
public:
    explicit Address(const std::string &path);
    ~Address();
    Address(const Address &) = delete;
    Address &operator=(const Address &) = delete;

    bool IsValid() const { return m_error.empty(); }
    const std::string &Error() const { return m_error; }
    // True when the path itself did not fit and its directory stands in.
    bool ThroughDirectory() const { return m_directoryFd >= 0; }
    const sockaddr *Get() const { return reinterpret_cast<const sockaddr *>(&m_address); }
    socklen_t Size() const { return sizeof m_address; }

private:
    sockaddr_un m_address{};
    int m_directoryFd = -1;
    std::string m_error;
};

// A listening socket at `path`, reachable by this user only. Whatever lies
// at `path` is replaced: the caller owns the name. -1 on failure, with the
// reason in `error`.
int Listen(const std::string &path, std::string *error);

// A socket connected to the listener at `path` within `timeoutMs`; -1 when
// nothing listens there (no file, a dead listener's file, not a socket).
int Connect(const std::string &path, int timeoutMs);

// Writes all of `data` within `timeoutMs`; false when the peer went away or time ran out.
bool SendAll(int fd, const std::string &data, int timeoutMs);

// True when the process at the other end runs as this process's user.
bool PeerIsThisUser(int fd);

}  // namespace unix_socket

#endif

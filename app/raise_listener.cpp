/*
 * On the listening side everything runs from Qt's event loop, without blocking. Listen opens the
 * socket and ties its notifier to AcceptAll, which gives each accepted peer a notifier and a timer
 * of its own. ReadFrom collects bytes until the request can be judged. That verdict, a timeout, a
 * full list and Close all end a peer through Finish. SendRaiseRequest is the other side: it
 * connects, sends and closes, waiting where it must.
 */
#include "raise_listener.h"

#include "unix_socket.h"

#include <QByteArray>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

const QByteArray kRaiseRequest = QByteArrayLiteral("raise\n");

}  // namespace

// One connected peer while its request comes in; deleted once answered.
class RaiseListener::Peer : public QObject {
public:
    Peer(int fd, QObject *parent) : QObject(parent), fd(fd), readable(fd, QSocketNotifier::Read, this)
    {
        deadline.setSingleShot(true);
        deadline.start(kPeerTimeoutMs);
    }
    ~Peer() override { Hangup(); }

    void Hangup()
    {
        // The notifier goes off before its descriptor is closed, so it never watches a number the
        // system may hand out again.
        readable.setEnabled(false);
        deadline.stop();
        if (fd >= 0) close(fd);
        // With fd at -1, the destructor's second call closes nothing.
        fd = -1;
    }

    int fd;
    QSocketNotifier readable;
    QTimer deadline{this};
    QByteArray received;
};

RaiseListener::RaiseListener(QObject *parent) : QObject(parent)
{}

RaiseListener::~RaiseListener()
{
    Close();
}

bool RaiseListener::Listen(const QString &path, QString *error)
{
    Close();
    std::string reason;
    m_fd = unix_socket::Listen(QFile::encodeName(path).toStdString(), &reason);
    if (m_fd < 0) {
        *error = QString::fromStdString(reason);
        return false;
    }
    m_path = path;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &RaiseListener::AcceptAll);
    return true;
}

void RaiseListener::Close()
{
    while (!m_peers.empty())
        Finish(m_peers.front());
    // Without a socket of its own, this object leaves the file at m_path alone.
    if (m_fd < 0) return;
    delete m_notifier;
    m_notifier = nullptr;
    close(m_fd);
    m_fd = -1;
    QFile::remove(m_path);
}

void RaiseListener::AcceptAll()
{
    for (;;) {
        const int fd = accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;  // none left
        }
        // The socket file is the user's own, but a peer is checked all the same.
        if (!unix_socket::PeerIsThisUser(fd)) {
            close(fd);
            continue;
        }
        if (m_peers.size() >= static_cast<size_t>(kMaxPeers)) Finish(m_peers.front());
        auto *peer = new Peer(fd, this);
        m_peers.push_back(peer);
        connect(&peer->readable, &QSocketNotifier::activated, this, [this, peer] { ReadFrom(peer); });
        connect(&peer->deadline, &QTimer::timeout, this, [this, peer] { Finish(peer); });
    }
}

void RaiseListener::ReadFrom(Peer *peer)
{
    char chunk[kMaxRequest];
    // The room left is never zero: a peer whose bytes reach 64 is finished in the same call.
    const ssize_t n = recv(peer->fd, chunk, static_cast<size_t>(kMaxRequest - peer->received.size()), 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    if (n > 0) peer->received.append(chunk, n);
    // A request is one short line; wait for the rest of it unless the peer
    // has ended, failed or sent all it may.
    const qsizetype lineEnd = peer->received.indexOf('\n');
    if (n > 0 && lineEnd < 0 && peer->received.size() < kMaxRequest) return;
    // With no newline, lineEnd is -1 and left(0) is empty, so the test fails; "raise\nxy" gives
    // lineEnd 5 and passes on its first six bytes.
    const bool raise = peer->received.left(lineEnd + 1) == kRaiseRequest;
    Finish(peer);
    if (raise) emit raiseRequested();
}

// Hangup stops both the notifier and the timer, so neither calls back for this peer while its
// deletion is pending.
void RaiseListener::Finish(Peer *peer)
{
    m_peers.erase(std::remove(m_peers.begin(), m_peers.end(), peer), m_peers.end());
    peer->Hangup();
    // It may be finished from its own notifier's signal.
    peer->deleteLater();
}

bool SendRaiseRequest(const QString &path, int timeoutMs)
{
    const int fd = unix_socket::Connect(QFile::encodeName(path).toStdString(), timeoutMs);
    if (fd < 0) return false;
    // True means the system took the bytes; the listener sends no answer.
    const bool sent = unix_socket::SendAll(fd, kRaiseRequest.toStdString(), timeoutMs);
    close(fd);
    return sent;
}

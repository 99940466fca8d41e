// The raise request between two starts of the program: the running copy
// listens on a Unix-domain socket for the line "raise\n"; a later start
// connects, sends it and ends. A peer that sends anything else, too much,
// or nothing at all is hung up on, and never holds up the running copy.
#ifndef VELORIN_RAISE_LISTENER_H
#define VELORIN_RAISE_LISTENER_H

#include <QObject>
#include <QString>

#include <vector>

class QSocketNotifier;

class RaiseListener : public QObject {
    Q_OBJECT
public:
    // The longest request read from a peer, and how long a peer may take to send it.
    static constexpr int kMaxRequest = 64;
    static constexpr int kPeerTimeoutMs = 2000;
    // Peers waited on at once; a further one ends the wait for the oldest.
    static constexpr int kMaxPeers = 8;

    explicit RaiseListener(QObject *parent = nullptr);
    ~RaiseListener() override;

    // Listens at `path`, replacing whatever lies there; false, with the reason in `error`.
    bool Listen(const QString &path, QString *error);
    // Stops listening and removes the socket file.
    void Close();
    bool IsListening() const { return m_fd >= 0; }

signals:
    void raiseRequested();

private:
    class Peer;
    void AcceptAll();
    void ReadFrom(Peer *peer);
    void Finish(Peer *peer);

    int m_fd = -1;
    QString m_path;
    QSocketNotifier *m_notifier = nullptr;
    std::vector<Peer *> m_peers;  // oldest first
};

// Sends the raise request to the listener at `path`; true when it was sent within `timeoutMs`.
bool SendRaiseRequest(const QString &path, int timeoutMs);

#endif

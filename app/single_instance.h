// One running copy per user. The first start holds a lock file named after
// the program's single-instance name in the user's runtime directory and
// listens on a Unix-domain socket of the same name there; a later start finds
// the lock held, asks the running copy over the socket to bring its window
// forward, and ends. A lock and a socket left by a copy that died are taken over.
#ifndef VELORIN_SINGLE_INSTANCE_H
#define VELORIN_SINGLE_INSTANCE_H

#include "raise_listener.h"

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class SingleInstanceLock : public QObject {
    Q_OBJECT
public:
    // name: the lock's name; directory: where the lock and the socket live.
    SingleInstanceLock(const QString &name, const QString &directory, QObject *parent = nullptr);
    ~SingleInstanceLock() override;

    // The user's runtime directory (created when missing).
    static QString DefaultDirectory();

    // True when this process now holds the lock, false when a running copy
    // does. A lock that cannot be written at all counts as held by nobody.
    bool TryAcquire();
    bool IsHeld() const { return m_held; }
    // Asks the copy that holds the lock to bring its window forward. True when it was told.
    bool AskRunningCopyToRaise(int timeoutMs);
    // Gives the lock up; the next start becomes the running copy.
    void Release();

    QString LockPath() const;
    QString SocketPath() const;

signals:
    // Another start asked this copy to bring its window forward.
    void raiseRequested();

private:
    // False when the lock file names no owner and was removed as stale.
    bool OwnerIsKnown();

    QString m_name;
    QString m_directory;
    std::unique_ptr<QLockFile> m_lock;
    RaiseListener m_listener;
    bool m_held = false;
};

#endif

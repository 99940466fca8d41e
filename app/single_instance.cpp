#include "single_instance.h"

#include <QDir>
#include <QStandardPaths>
#include <QtGlobal>

SingleInstanceLock::SingleInstanceLock(const QString &name, const QString &directory, QObject *parent)
    : QObject(parent), m_name(name), m_directory(directory)
{
    connect(&m_listener, &RaiseListener::raiseRequested, this, &SingleInstanceLock::raiseRequested);
}

SingleInstanceLock::~SingleInstanceLock()
{
    Release();
}

QString SingleInstanceLock::DefaultDirectory()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    QDir().mkpath(dir);
    return dir;
}

QString SingleInstanceLock::LockPath() const
{
    return QDir(m_directory).filePath(m_name + QStringLiteral(".lock"));
}

QString SingleInstanceLock::SocketPath() const
{
    return QDir(m_directory).filePath(m_name + QStringLiteral(".sock"));
}

bool SingleInstanceLock::TryAcquire()
{
    if (m_held) return true;
    m_lock = std::make_unique<QLockFile>(LockPath());
    // A running copy holds the lock however long it runs; only a dead one loses it.
    m_lock->setStaleLockTime(0);
    bool locked = m_lock->tryLock(0);
    if (!locked && m_lock->error() == QLockFile::LockFailedError && !OwnerIsKnown()) locked = m_lock->tryLock(0);
    if (!locked) {
        const bool heldByAnother = m_lock->error() == QLockFile::LockFailedError;
        m_lock.reset();
        // A lock that cannot be written at all (no runtime directory, no
        // permission) proves no other copy: start rather than end unseen.
        if (heldByAnother) return false;
    }
    m_held = true;
    // Holding the lock, any socket file left is a dead copy's and is replaced.
    // Without a socket this copy still runs and later starts still end; only
    // their raise request goes unheard, which is said once here.
    QString error;
    if (!m_listener.Listen(SocketPath(), &error))
        qWarning("Velorin: a later start cannot bring this window forward: %s", qUtf8Printable(error));
    return true;
}

// A lock file whose owner cannot be read (a copy that crashed between
// creating the file and writing it, or a garbled file) names nobody who could
// answer a raise request; left alone it would stop every later start. Such a
// file is removed, which only succeeds when no live process holds it: a
// running copy keeps a native lock on its file for as long as it runs.
bool SingleInstanceLock::OwnerIsKnown()
{
    qint64 pid = 0;
    QString hostname;
    QString application;
    if (m_lock->getLockInfo(&pid, &hostname, &application) && pid > 0) return true;
    return !m_lock->removeStaleLockFile();
}

bool SingleInstanceLock::AskRunningCopyToRaise(int timeoutMs)
{
    return SendRaiseRequest(SocketPath(), timeoutMs);
}

void SingleInstanceLock::Release()
{
    if (!m_held) return;
    m_listener.Close();
    if (m_lock) m_lock->unlock();
    m_lock.reset();
    m_held = false;
}

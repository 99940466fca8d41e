// The raise request's socket from the side of whatever connects to it: a dead
// copy's socket file, paths longer than a socket address holds, and peers
// that send nothing, too much or the wrong thing, none of which may hold up
// the running copy or a later start.
#include "single_instance.h"
#include "startup_fixture.h"
#include "unix_socket.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cerrno>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

const QString kName = QStringLiteral("A2D57A5D-B151-49E9-BA37-9F72910E05F2");

// A client of the socket in plain POSIX, as any program could be.
class RawPeer {
public:
    explicit RawPeer(const QString &path, int timeoutMs = 2000)
        : m_fd(unix_socket::Connect(QFile::encodeName(path).toStdString(), timeoutMs))
    {}
    ~RawPeer() { Close(); }
    RawPeer(const RawPeer &) = delete;
    RawPeer &operator=(const RawPeer &) = delete;

    bool IsConnected() const { return m_fd >= 0; }
    bool Send(const QByteArray &bytes) { return unix_socket::SendAll(m_fd, bytes.toStdString(), 2000); }
    void Close()
    {
        if (m_fd >= 0) close(m_fd);
        m_fd = -1;
    }
    // True once the listener has hung up on this peer (a reset when it left
    // some of what was sent unread).
    bool WasHungUpOn() const
    {
        pollfd waited{m_fd, POLLIN, 0};
        if (poll(&waited, 1, 0) != 1) return false;
        char byte = 0;
        const ssize_t n = read(m_fd, &byte, 1);
        return n == 0 || (n < 0 && errno == ECONNRESET);
    }

private:
    int m_fd;
};

// `path` is a socket file that only this user may use.
void VerifyOwnerOnlySocket(const QString &path)
{
    struct stat info {};
    QVERIFY2(stat(QFile::encodeName(path).constData(), &info) == 0, qPrintable(path));
    QVERIFY(S_ISSOCK(info.st_mode));
    QCOMPARE(info.st_mode & 0777, mode_t(0600));
    QCOMPARE(info.st_uid, geteuid());
}

}  // namespace

class TestRaiseListener : public QObject {
    Q_OBJECT

private:
    PrivateRuntimeDir m_runtime;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SingleInstanceLock> m_holder;  // the running copy, for the peer cases

    QString Dir() const { return m_dir->path(); }

    // The running copy holds the lock and listens.
    void StartHolder()
    {
        m_holder = std::make_unique<SingleInstanceLock>(kName, Dir());
        QVERIFY(m_holder->TryAcquire());
        VerifyOwnerOnlySocket(m_holder->SocketPath());
    }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { m_holder.reset(); }

    // A copy that died left a real socket file nobody listens on: a later
    // start is refused at once rather than kept waiting, and the next copy
    // to hold the lock listens there again.
    void aDeadListenersSocketIsRefusedAndTakenOver()
    {
        SingleInstanceLock probe(kName, Dir());
        std::string error;
        const int dead = unix_socket::Listen(QFile::encodeName(probe.SocketPath()).toStdString(), &error);
        QVERIFY2(dead >= 0, error.c_str());
        close(dead);
        QVERIFY(QFile::exists(probe.SocketPath()));

        QElapsedTimer waited;
        waited.start();
        QVERIFY(!probe.AskRunningCopyToRaise(2000));
        QVERIFY(waited.elapsed() < 1000);

        StartHolder();
        if (QTest::currentTestFailed()) return;
        QSignalSpy raised(m_holder.get(), &SingleInstanceLock::raiseRequested);
        SingleInstanceLock later(kName, Dir());
        QVERIFY(!later.TryAcquire());
        QVERIFY(later.AskRunningCopyToRaise(2000));
        QTRY_COMPARE(raised.count(), 1);
        // Released, the copy leaves no socket behind.
        m_holder->Release();
        QVERIFY(!QFile::exists(later.SocketPath()));
    }

    // Socket paths around and past what sun_path holds (107 bytes and the
    // closing NUL): the socket file is where the path says, and is reached.
    void aLongSocketPathStillWorks_data()
    {
        QTest::addColumn<int>("pathLength");
        QTest::newRow("fits") << 100;
        QTest::newRow("the longest that fits") << 107;
        QTest::newRow("one byte too long") << 108;
        QTest::newRow("far too long") << 300;
    }
    void aLongSocketPathStillWorks()
    {
        QFETCH(int, pathLength);
        const int fixed =
            Dir().size() + int(QStringLiteral("/x//").size() + kName.size() + QStringLiteral(".sock").size());
        const QString dir = Dir() + QStringLiteral("/x/") + QString(pathLength - fixed, QLatin1Char('d'));
        QVERIFY(QDir().mkpath(dir));
        SingleInstanceLock holder(kName, dir);
        QCOMPARE(holder.SocketPath().size(), pathLength);
        QVERIFY(holder.TryAcquire());
        VerifyOwnerOnlySocket(holder.SocketPath());
        if (QTest::currentTestFailed()) return;
        QSignalSpy raised(&holder, &SingleInstanceLock::raiseRequested);
        SingleInstanceLock later(kName, dir);
        QVERIFY(!later.TryAcquire());
        QVERIFY(later.AskRunningCopyToRaise(2000));
        QTRY_COMPARE(raised.count(), 1);
    }

    // A name that not even the directory's short form can hold: the copy
    // runs and says why a later start cannot raise it; the later start still
    // ends, unanswered.
    void aSocketNameTooLongForAnyAddressFailsClearly()
    {
        const QString name = QString(200, QLatin1Char('n'));
        SingleInstanceLock holder(name, Dir());
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("cannot bring this window forward: .*longer than")));
        QVERIFY(holder.TryAcquire());
        QVERIFY(!QFile::exists(holder.SocketPath()));
        SingleInstanceLock later(name, Dir());
        QVERIFY(!later.TryAcquire());
        QVERIFY(!later.AskRunningCopyToRaise(500));
    }

    // Whatever a peer sends, only the line "raise\n" raises, and the peer is
    // hung up on once its request is complete, too long, or ended.
    void onlyAWholeRaiseLineRaises_data()
    {
        QTest::addColumn<QList<QByteArray>>("parts");
        QTest::addColumn<bool>("closes");  // the peer ends its side after sending
        QTest::addColumn<int>("raises");
        QTest::newRow("the request") << QList<QByteArray>{"raise\n"} << false << 1;
        QTest::newRow("the request in pieces") << QList<QByteArray>{"ra", "is", "e\n"} << false << 1;
        QTest::newRow("the request, then more") << QList<QByteArray>{"raise\nraise\n"} << false << 1;
        QTest::newRow("without its newline, then closed") << QList<QByteArray>{"raise"} << true << 0;
        QTest::newRow("another line first") << QList<QByteArray>{"hello\nraise\n"} << false << 0;
        QTest::newRow("a line too long") << QList<QByteArray>{QByteArray(RaiseListener::kMaxRequest, 'r')} << false
                                         << 0;
        QTest::newRow("much too much") << QList<QByteArray>{QByteArray(100000, 'x')} << false << 0;
        QTest::newRow("binary") << QList<QByteArray>{QByteArray("\0raise\n", 7)} << false << 0;
        QTest::newRow("nothing, then closed") << QList<QByteArray>{} << true << 0;
    }
    void onlyAWholeRaiseLineRaises()
    {
        QFETCH(QList<QByteArray>, parts);
        QFETCH(bool, closes);
        QFETCH(int, raises);
        StartHolder();
        if (QTest::currentTestFailed()) return;
        QSignalSpy raised(m_holder.get(), &SingleInstanceLock::raiseRequested);
        RawPeer peer(m_holder->SocketPath());
        QVERIFY(peer.IsConnected());
        for (const QByteArray &part : parts) {
            // More than the listener reads is left unsent when it hangs up.
            peer.Send(part);
            QTest::qWait(20);
        }
        if (closes) {
            peer.Close();
            QTest::qWait(100);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(peer.WasHungUpOn(), 1000);
        }
        QCOMPARE(raised.count(), raises);
        // The copy goes on answering.
        SingleInstanceLock later(kName, Dir());
        QVERIFY(later.AskRunningCopyToRaise(2000));
        QTRY_COMPARE(raised.count(), raises + 1);
    }

    // Peers that connect and say nothing hold up no later start, however
    // many, and are hung up on after a while.
    void silentPeersBlockNothing_data()
    {
        QTest::addColumn<int>("silentPeers");
        QTest::newRow("one") << 1;
        QTest::newRow("more than are waited on at once") << 3 * RaiseListener::kMaxPeers;
    }
    void silentPeersBlockNothing()
    {
        QFETCH(int, silentPeers);
        StartHolder();
        if (QTest::currentTestFailed()) return;
        QSignalSpy raised(m_holder.get(), &SingleInstanceLock::raiseRequested);
        std::vector<std::unique_ptr<RawPeer>> silent;
        for (int i = 0; i < silentPeers; ++i) {
            silent.push_back(std::make_unique<RawPeer>(m_holder->SocketPath()));
            QVERIFY(silent.back()->IsConnected());
            QCoreApplication::processEvents();
        }
        QElapsedTimer waited;
        waited.start();
        SingleInstanceLock later(kName, Dir());
        QVERIFY(later.AskRunningCopyToRaise(2000));
        QTRY_COMPARE(raised.count(), 1);
        QVERIFY(waited.elapsed() < RaiseListener::kPeerTimeoutMs / 2);
        for (const auto &peer : silent)
            QTRY_VERIFY_WITH_TIMEOUT(peer->WasHungUpOn(), 2 * RaiseListener::kPeerTimeoutMs);
    }

    // A running copy that accepts nothing (hung, or its queue full) keeps a
    // later start no longer than the start's own timeout.
    void aFullQueueDoesNotHoldUpALaterStart()
    {
        SingleInstanceLock probe(kName, Dir());
        std::string error;
        const int listener = unix_socket::Listen(QFile::encodeName(probe.SocketPath()).toStdString(), &error);
        QVERIFY2(listener >= 0, error.c_str());
        std::vector<std::unique_ptr<RawPeer>> queued;
        for (int i = 0; i < 64; ++i) {
            auto peer = std::make_unique<RawPeer>(probe.SocketPath(), 0);
            if (!peer->IsConnected()) break;
            queued.push_back(std::move(peer));
        }
        QVERIFY(queued.size() < 64);
        QElapsedTimer waited;
        waited.start();
        QVERIFY(!probe.AskRunningCopyToRaise(300));
        QVERIFY(waited.elapsed() < 1500);
        close(listener);
    }
};

QTEST_MAIN(TestRaiseListener)
#include "tst_raise_listener.moc"

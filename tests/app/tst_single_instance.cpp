// One copy per user: the lock, the raise request over the local socket, a
// dead copy's lock taken over, and the rule between two real processes.
#include "single_instance.h"
#include "startup_fixture.h"
#include "velorin_app.h"

#include <QFile>
#include <QLockFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

const QString kName = QStringLiteral("A2D57A5D-B151-49E9-BA37-9F72910E05F2");

// The pid of a process that has ended.
qint64 DeadPid()
{
    QProcess done;
    done.start(QStringLiteral("true"));
    done.waitForFinished();
    return done.processId() ? done.processId() : 999999;
}

// `holder` has the lock: a second copy cannot take it, and its raise request
// reaches the holder.
void VerifyHoldsTheLockAndAnswersRaise(SingleInstanceLock &holder, const QString &dir)
{
    QSignalSpy raised(&holder, &SingleInstanceLock::raiseRequested);
    SingleInstanceLock later(kName, dir);
    QVERIFY(!later.TryAcquire());
    QVERIFY(later.AskRunningCopyToRaise(2000));
    QTRY_COMPARE(raised.count(), 1);
}

}  // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private:
    PrivateRuntimeDir m_runtime;
    std::unique_ptr<QTemporaryDir> m_dir;  // a fresh lock directory for every test

    QString Dir() const { return m_dir->path(); }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void theNameIsTheProgramsSingleInstanceName()
    {
        QCOMPARE(QString::fromLatin1(kSingleInstanceName), kName);
        QCOMPARE(SingleInstanceLock::DefaultDirectory(), m_runtime.dir.path());
    }

    void secondLockFailsUntilTheFirstIsReleased()
    {
        SingleInstanceLock first(kName, Dir());
        SingleInstanceLock second(kName, Dir());
        QVERIFY(first.TryAcquire());
        QVERIFY(!second.TryAcquire());
        QVERIFY(!second.IsHeld());
        first.Release();
        QVERIFY(second.TryAcquire());
    }

    void secondStartAsksTheRunningCopyToRaise()
    {
        SingleInstanceLock first(kName, Dir());
        QVERIFY(first.TryAcquire());
        VerifyHoldsTheLockAndAnswersRaise(first, Dir());
    }

    void onlyTheRaiseRequestRaises()
    {
        SingleInstanceLock first(kName, Dir());
        QVERIFY(first.TryAcquire());
        QSignalSpy raised(&first, &SingleInstanceLock::raiseRequested);
        QLocalSocket stranger;
        stranger.connectToServer(first.SocketPath());
        QVERIFY(stranger.waitForConnected(2000));
        stranger.write("hello\n");
        QVERIFY(stranger.waitForBytesWritten(2000));
        // The server answers a wrong request by hanging up, without raising.
        QTRY_COMPARE(stranger.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(raised.count(), 0);
    }

    void anUnwritableLockDoesNotStopTheProgram()
    {
        // Nowhere to put the lock proves no other copy: the program starts.
        SingleInstanceLock first(kName, m_dir->filePath(QStringLiteral("missing/dir")));
        QVERIFY(first.TryAcquire());
        first.Release();
        QVERIFY(!first.IsHeld());
    }

    void noAnswerWithoutARunningCopy()
    {
        SingleInstanceLock lonely(kName, Dir());
        QVERIFY(!lonely.AskRunningCopyToRaise(500));
    }

    void aDeadCopysLockAndSocketAreTakenOver()
    {
        // What a copy that crashed leaves behind: its lock file, naming a
        // process that has ended, and its socket file.
        SingleInstanceLock probe(kName, Dir());
        QByteArray contents;
        {
            QLockFile real(probe.LockPath());
            QVERIFY(real.tryLock(0));
            QFile written(probe.LockPath());
            QVERIFY(written.open(QIODevice::ReadOnly));
            contents = written.readAll();
            real.unlock();
        }
        contents = QByteArray::number(DeadPid()) + contents.mid(contents.indexOf('\n'));
        {
            QFile lock(probe.LockPath());
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.write(contents);
            QFile socket(probe.SocketPath());
            QVERIFY(socket.open(QIODevice::WriteOnly));
        }
        SingleInstanceLock next(kName, Dir());
        QVERIFY(next.TryAcquire());
        VerifyHoldsTheLockAndAnswersRaise(next, Dir());
    }

    // What a crash between creating the lock file and writing it leaves, and
    // files garbled otherwise: no owner can be confirmed, so the lock is taken.
    void aLockNamingNoOwnerIsTakenOver_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("newline only") << QByteArray("\n");
        QTest::newRow("not a number") << QByteArray("velorin\nhost\napp\n");
        QTest::newRow("binary") << QByteArray("\x00\xff\x13\x37", 4);
        QTest::newRow("zero pid") << QByteArray("0\nVelorin\nhost\n");
    }
    void aLockNamingNoOwnerIsTakenOver()
    {
        QFETCH(QByteArray, contents);
        SingleInstanceLock next(kName, Dir());
        {
            QFile lock(next.LockPath());
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.write(contents);
        }
        QVERIFY(next.TryAcquire());
        VerifyHoldsTheLockAndAnswersRaise(next, Dir());
    }

    // The take-over must never steal a running copy's lock, even when its
    // file reads as garbage: the running copy's native lock on it stands.
    void aRunningCopysLockIsNeverTakenOverWhateverItsFileSays()
    {
        SingleInstanceLock first(kName, Dir());
        QVERIFY(first.TryAcquire());
        {
            QFile lock(first.LockPath());
            QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        SingleInstanceLock second(kName, Dir());
        QVERIFY(!second.TryAcquire());
        QVERIFY(QFile::exists(first.LockPath()));
    }

    void aMinimisedWindowIsRestoredAndRaised()
    {
        QWidget window;
        window.showMinimized();
        QVERIFY(window.isMinimized());
        BringWindowToFront(&window);
        QVERIFY(!window.isMinimized());
        QVERIFY(window.isVisible());
    }

    void twoRealProcesses()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Dir());
        env.insert(QStringLiteral("DOVRANE_SIM"), m_dir->filePath(QStringLiteral("no-such-pxsim.sock")));
        const QString lockPath = m_dir->filePath(kName + QStringLiteral(".lock"));
        const QString socketPath = m_dir->filePath(kName + QStringLiteral(".sock"));

        QProcess first;
        first.setProcessEnvironment(env);
        first.start(QStringLiteral(VELORIN_EXE), {});
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lockPath) && QFile::exists(socketPath), 20000);

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(QStringLiteral(VELORIN_EXE), {});
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        // The first copy dies without cleaning up; the next start takes its place.
        first.kill();
        QVERIFY(first.waitForFinished(10000));
        QProcess third;
        third.setProcessEnvironment(env);
        third.start(QStringLiteral(VELORIN_EXE), {});
        QVERIFY(third.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(
            QFile(lockPath).open(QIODevice::ReadOnly) &&
                [&] {
                    QFile lock(lockPath);
                    lock.open(QIODevice::ReadOnly);
                    return lock.readLine().trimmed().toLongLong() == third.processId();
                }(),
            20000);
        QCOMPARE(third.state(), QProcess::Running);
        third.kill();
        QVERIFY(third.waitForFinished(10000));
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"

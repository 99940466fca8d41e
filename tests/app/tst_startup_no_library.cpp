// Start-up with no Dovrane.dll beside the executable: one error box, and the
// lock is held while it shows and released afterwards.
#include "dialog_host.h"
#include "message_box.h"
#include "startup_fixture.h"
#include "ui_translation.h"
#include "velorin_app.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// Runs whole start-ups of CVelorinApp inside the test process and judges them by the message boxes
// they ask for, which a hook records. The hook set before each test fills two lists that are
// emptied at the same point, so no test sees another's boxes. Each app goes through InitInstance
// and then ExitInstance, even though the first reports failure, because a later start in the same
// process must find the lock free.
class TestStartupNoLibrary : public QObject {
    Q_OBJECT

private:
    PrivateRuntimeDir m_runtime;
    QStringList m_texts;
    QList<MessageBoxRequest> m_requests;

    void RecordBoxes()
    {
        SetMessageBoxHook([this](const MessageBoxRequest &request) {
            m_texts << request.text;
            m_requests << request;
            return IDOK;
        });
    }

private slots:
    // Qt Test runs this once, first, and skips the test functions if it fails; each of them
    // expects the library to be absent.
    void initTestCase()
    {
        QVERIFY(m_runtime.dir.isValid());
        QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + "/Dovrane.dll"));
    }
    void init()
    {
        m_texts.clear();
        m_requests.clear();
        RecordBoxes();
    }
    // The recording hook captures this object, so it is taken out after each test, passed or
    // failed.
    void cleanup() { SetMessageBoxHook({}); }

    void missingLibraryShowsOneErrorAndEnds()
    {
        CVelorinApp app;
        QVERIFY(!app.InitInstance());
        QCOMPARE(m_texts, QStringList{"Can't found m_hDovrane.dll"});
        // A mismatch above would have returned already, so the list holds an entry here.
        const MessageBoxRequest &box = m_requests.first();
        QCOMPARE(box.icon, MessageIcon::Error);
        QCOMPARE(box.buttons, MessageButtons::Ok);
        QVERIFY(box.owner == nullptr);
        // The caption is the executable's name.
        QCOMPARE(box.caption, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
        QVERIFY(app.m_hDovrane == nullptr);
        QVERIFY(app.m_pfnRegisterDeviceNotify == nullptr && app.m_pfnReadKeyData == nullptr);
        QCOMPARE(app.ExitInstance(), 0);
    }

    // Under a translated language the box says it in that language.
    void missingLibraryIsSaidInTheUsersLanguage()
    {
        QCOMPARE(InstallUiTranslation({QStringLiteral("de-DE")}), QStringLiteral("de"));
        CVelorinApp app;
        QVERIFY(!app.InitInstance());
        app.ExitInstance();
        // English is restored before the comparison, since a failing QCOMPARE returns at once and
        // would leave German set for later tests.
        InstallUiTranslation({QStringLiteral("en-US")});
        QCOMPARE(m_texts, QStringList{"Dovrane.dll wurde nicht gefunden."});
    }

    void nextStartIsNotASecondCopy()
    {
        for (int start = 1; start <= 2; ++start) {
            CVelorinApp app;
            QVERIFY(!app.InitInstance());
            app.ExitInstance();
            // The list grows across both passes: one text after the first start, two after the
            // second. A start stopped by a held lock would add none.
            QCOMPARE(m_texts.size(), start);  // each start got as far as the library
        }
    }

    void secondStartWhileTheErrorShowsEndsSilently()
    {
        // These starting values all fail the checks below, so the test cannot pass unless the hook
        // ran the second start.
        int secondResult = -1;
        int boxesBeforeSecond = -1;
        bool secondHeldLock = true;
        SetMessageBoxHook([&](const MessageBoxRequest &request) {
            m_texts << request.text;
            if (secondResult == -1) {
                boxesBeforeSecond = m_texts.size();
                // This runs while the first InitInstance is still waiting for its box to return.
                CVelorinApp second;
                secondResult = second.InitInstance();
                secondHeldLock = second.m_hMutex != nullptr;
                second.ExitInstance();
            }
            return IDOK;
        });
        CVelorinApp first;
        QVERIFY(!first.InitInstance());
        first.ExitInstance();
        QCOMPARE(secondResult, 0);
        QVERIFY(!secondHeldLock);
        QCOMPARE(boxesBeforeSecond, 1);
        QCOMPARE(m_texts, QStringList{"Can't found m_hDovrane.dll"});  // the second showed nothing
    }

    void libraryIsNotTakenFromTheCurrentDirectory()
    {
        // A loadable library in the current directory must not be found.
        QTemporaryDir elsewhere;
        QVERIFY(QFile::copy(QStringLiteral(STUB_DOVRANE_PATH), elsewhere.filePath("Dovrane.dll")));
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        CVelorinApp app;
        const bool result = app.InitInstance();
        // Put back before the result is checked, so a failure cannot leave later tests in the
        // temporary directory.
        QDir::setCurrent(previous);
        app.ExitInstance();
        QVERIFY(!result);
        QCOMPARE(m_texts, QStringList{"Can't found m_hDovrane.dll"});
    }
};

QTEST_MAIN(TestStartupNoLibrary)
#include "tst_startup_no_library.moc"

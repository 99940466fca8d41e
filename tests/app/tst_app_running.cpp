// A whole run with the real Dovrane.dll beside the executable and no remote:
// the window comes up, a second start brings it forward (restoring it from
// minimised) and ends silently, and closing the window ends the run.
#include "message_box.h"
#include "startup_fixture.h"
#include "velorin_app.h"

#include <QDialog>
#include <QTest>
#include <QTimer>

class TestAppRunning : public QObject {
    Q_OBJECT

private:
    PrivateRuntimeDir m_runtime;

private slots:
    void initTestCase()
    {
        // A simulated bus with nothing on it, so a real remote cannot interfere.
        qputenv("DOVRANE_SIM", m_runtime.dir.filePath("no-such-pxsim.sock").toLocal8Bit());
    }

    void secondStartRaisesTheRunningWindow()
    {
        QStringList boxes;
        SetMessageBoxHook([&](const MessageBoxRequest &request) {
            boxes << request.text;
            return 1;
        });
        CVelorinApp app;
        bool secondResult = true;
        bool secondHeldLock = true;
        QString title;
        bool minimisedBeforeSecond = false;
        bool restored = false;
        QTimer::singleShot(0, [&] {
            QWidget *window = app.m_pMainWnd;
            if (!window) return;
            title = window->windowTitle();
            window->showMinimized();
            minimisedBeforeSecond = window->isMinimized();
            {
                CVelorinApp second;
                secondResult = second.InitInstance();
                secondHeldLock = second.m_hMutex != nullptr;
                second.ExitInstance();
            }
            restored = QTest::qWaitFor([window] { return !window->isMinimized(); }, 5000);
            static_cast<QDialog *>(window)->reject();
        });
        // False even after a normal run, so the program ends.
        QVERIFY(!app.InitInstance());
        SetMessageBoxHook({});
        QCOMPARE(title, QStringLiteral("Velorin v1.0 Beta"));
        QVERIFY(minimisedBeforeSecond);
        QVERIFY(!secondResult);
        QVERIFY(!secondHeldLock);
        QVERIFY(restored);
        QVERIFY(boxes.isEmpty());
        QVERIFY(app.m_pMainWnd == nullptr);
        const DovraneApi api = app.Api();
        QVERIFY(api.RegisterDeviceNotify && api.UnRegisterDeviceNotify && api.EnumDevice && api.OpenDevice &&
                api.CloseDevice && api.IsOpenDevice && api.IsOpenDeviceModel && api.IsPluginDevice &&
                api.WriteKeyData && api.ReadKeyData);
        QVERIFY(app.m_pfnBeginKeyDataAction && app.m_pfnEndKeyDataAction);
        QCOMPARE(app.ExitInstance(), 0);
    }
};

QTEST_MAIN(TestAppRunning)
#include "tst_app_running.moc"

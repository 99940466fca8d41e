// Start-up with a Dovrane.dll that lacks ReadKeyData: all ten lookups are
// made, two error boxes follow in order, and the library stays loaded until
// the exit step unloads it and gives up the lock.
#include "dialog_host.h"
#include "message_box.h"
#include "single_instance.h"
#include "startup_fixture.h"
#include "velorin_app.h"

#include <QCoreApplication>
#include <QTest>

#include <dlfcn.h>

namespace {

bool LibraryIsLoaded()
{
    const QByteArray path = (QCoreApplication::applicationDirPath() + "/Dovrane.dll").toLocal8Bit();
    void *handle = dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);  // drops only the reference RTLD_NOLOAD added
    return handle != nullptr;
}

}  // namespace

class TestStartupMissingExport : public QObject {
    Q_OBJECT

private:
    PrivateRuntimeDir m_runtime;

private slots:
    void missingExportShowsBothErrorsInOrder()
    {
        QList<MessageBoxRequest> boxes;
        bool loadedDuringBoxes = false;
        SetMessageBoxHook([&](const MessageBoxRequest &request) {
            boxes << request;
            loadedDuringBoxes = LibraryIsLoaded();
            return IDOK;
        });
        CVelorinApp app;
        QVERIFY(!app.InitInstance());
        SetMessageBoxHook({});

        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0].text, QStringLiteral("Dovrane.dll Load Error!"));
        QCOMPARE(boxes[1].text, QStringLiteral("Can't loading functions of m_hDovrane.dll"));
        for (const MessageBoxRequest &box : boxes) {
            QCOMPARE(box.icon, MessageIcon::Error);
            QVERIFY(box.owner == nullptr);
        }
        QVERIFY(loadedDuringBoxes);

        // The nine present exports were bound by name, to the right functions.
        QVERIFY(app.m_pfnRegisterDeviceNotify && app.m_pfnUnRegisterDeviceNotify && app.m_pfnOpenDevice &&
                app.m_pfnCloseDevice && app.m_pfnIsOpenDevice && app.m_pfnIsOpenDeviceModel &&
                app.m_pfnIsPluginDevice && app.m_pfnWriteKeyData);
        QCOMPARE(app.m_pfnEnumDevice(0), 40);
        QCOMPARE(app.m_pfnEnumDevice(1), 41);
        QVERIFY(app.m_pfnReadKeyData == nullptr);

        QVERIFY(app.m_hDovrane != nullptr);
        QVERIFY(LibraryIsLoaded());
        QCOMPARE(app.ExitInstance(), 0);
        QVERIFY(app.m_hDovrane == nullptr);
        QVERIFY(!LibraryIsLoaded());

        // The lock went with the exit: the next start is the running copy.
        SingleInstanceLock next(QString::fromLatin1(kSingleInstanceName), SingleInstanceLock::DefaultDirectory());
        QVERIFY(next.TryAcquire());
    }
};

QTEST_MAIN(TestStartupMissingExport)
#include "tst_startup_missing_export.moc"

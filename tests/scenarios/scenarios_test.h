// Whole-program scenarios: the real window, the real Dovrane.dll loaded by
// file name, and a simulated remote (pxsim) plugged and unplugged while the
// window runs. Message boxes and the model dialog are answered by the test.
// The scenarios live in two files: the program's ordinary paths, and its
// reliability under faults and plug storms.
#ifndef VELORIN_TESTS_SCENARIOS_TEST_H
#define VELORIN_TESTS_SCENARIOS_TEST_H

#include "library_loader.h"
#include "message_box.h"
#include "pxsim_server.h"
#include "select_model_dlg.h"
#include "velorin_dlg.h"

#include "key_slots.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace scenario {

const QByteArray kPx10Factory = QByteArray::fromHex("00004e003e0005004b00510052000000");
const QByteArray kPx20Factory = QByteArray::fromHex("00004b004e0005003e00520051000000");
// Ctrl+Shift+F5, B, Ctrl+Space, Windows key, Alt+F4, Esc.
const QByteArray kCustomBlock = QByteArray::fromHex("00033e0005012c0800043d0029000000");
const QStringList kCustomLabels = {"Ctrl+Shift+F5", "B", "Ctrl+Space", "Windows key", "Alt+F4", "Esc"};
const QStringList kPx10Labels = {"Page Down", "F5", "B", "Page Up", "Down Arrow", "Up Arrow"};
const QStringList kPx20Labels = {"Page Up", "Page Down", "B", "F5", "Up Arrow", "Down Arrow"};

constexpr int kStoreCommandOffset = 2;
constexpr uint8_t kStoreCommand = 0x01;
constexpr int kStoreBlockOffset = 9;
constexpr int kReportSize = 25;
constexpr int kBlockSize = 16;

// Every device check starts by listing the PX-10s, so counting those calls
// through the real library tells the test when a notification has been handled.
inline PFN_EnumDevice g_realEnumDevice = nullptr;
inline int g_px10Listings = 0;

inline int32_t DOVRANE_CALL CountingEnumDevice(int32_t model)
{
    if (model == 0) ++g_px10Listings;
    return g_realEnumDevice(model);
}

struct ShownBox {
    QString text;
    MessageButtons buttons;
};

inline QStringList Labels()
{
    QStringList labels;
    for (int n = 0; n < 6; ++n)
        labels << QString::fromStdString(g_KeySlots[n].strLabel);
    return labels;
}

inline QPoint Centre(int slot)
{
    const RECT &r = g_KeySlots[slot].rcArea;
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// PxsimServer speaks hex text ("00 1B 02 ..." or 32 digits); the test compares bytes.
inline QByteArray Bytes(const std::string &hex)
{
    return QByteArray::fromHex(QByteArray::fromStdString(hex));
}

inline std::string Hex(const QByteArray &bytes)
{
    return bytes.toHex().toStdString();
}

// The store requests among a remote's output reports (pxsim's log lines), as
// the blocks they carried.
inline QList<QByteArray> StoredBlocks(const std::vector<std::string> &log)
{
    QList<QByteArray> blocks;
    for (const std::string &line : log) {
        const QByteArray report = Bytes(line);
        if (report.size() == kReportSize && static_cast<uint8_t>(report[kStoreCommandOffset]) == kStoreCommand)
            blocks.append(report.mid(kStoreBlockOffset, kBlockSize));
    }
    return blocks;
}

}  // namespace scenario

using namespace scenario;

class ScenariosTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void startWithOnePx10ShowsItsKeys();
    void startWithBothModelsAsksOnce_data();
    void startWithBothModelsAsksOnce();
    void plugAndUnplugWhileRunning();
    void openRemoteUnpluggedWhileTheOtherModelStays();
    void otherHidInterfacesChangeNothing();
    void readFailureAfterOpenKeepsTheDeviceOpen();
    void openFailureShowsTheCode();
    void restoreDefaults_data();
    void restoreDefaults();
    void saveWritesTheShownKeyCodesInSlotOrder();
    void saveAndLoadWithNothingOpenAreSilent();

    // Without a mouse: Tab, Space and Enter, and the key picker.
    void keyboardOnlySave();
    void pickerStoresAsTyping_data();
    void pickerStoresAsTyping();

    // Reliability: faults, late answers, storms.
    void saveAfterAFailedReadWritesNothing();
    void aLateAnswerNeverAcknowledgesAnIgnoredStore();
    void faultDuringLoad_data();
    void faultDuringLoad();
    void faultDuringSave_data();
    void faultDuringSave();
    void faultDuringRestoreDefaults_data();
    void faultDuringRestoreDefaults();
    void stormOfPlugEvents();

private:
    void StartWindow();
    void ClickSlot(int slot);
    void TypeCtrlShiftF5();
    void OnModelDialog(QDialog *dialog);
    // Waits until the window has run a device check for each of `events`
    // notifications counted from `listingsBefore`.
    static void WaitForChecks(int listingsBefore, int events);
    // A PX-10 holding kCustomBlock, shown in a started window; returns its ID.
    std::string StartWithCustomKeys();
    void CheckRemoteAfterFault(const std::string &id, const QByteArray &expected);

    // Its commands throw when pxsim refuses one; QVERIFY_THROWS_NO_EXCEPTION
    // turns that into a failed test, where Qt Test would end the process.
    std::unique_ptr<PxsimServer> m_pxsim;
    LibraryHandle m_library = nullptr;
    DovraneApi m_api;
    std::unique_ptr<CVelorinDlg> m_dlg;
    QList<ShownBox> m_boxes;
    int m_yesNoAnswer = IDNO;
    int m_modelDialogs = 0;
    int m_modelDialogRow = 0;  // the entry the user picks
    std::function<void()> m_whileModelDialog;  // what happens while it is open
    std::function<void()> m_whileMessageBox;  // what happens while a box is up
};

#endif

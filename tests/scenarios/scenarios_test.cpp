// The program's ordinary paths: start-up, plug and unplug, the model
// question, the three buttons.
#include "scenarios_test.h"
#include "../support/remote_test_values.h"

// Drives the real window and the real library against a simulated remote. A test plugs interfaces
// through m_pxsim, starts the window, clicks its slots, and compares the labels, the library's
// open state, the recorded message boxes and the bytes the remote holds. The simulator and the
// library are set up once and shared, so init() and cleanup() return the remotes, the key slots
// and the prepared answers to a known state around each test. Questions are answered from inside
// the call that raises them, so a test must set its answers before the step that asks.
void ScenariosTest::initTestCase()
{
    const QString bin = QCoreApplication::applicationDirPath();
    // Caught here, a server that cannot start fails the test instead of ending the process.
    try {
        m_pxsim = std::make_unique<PxsimServer>();
    } catch (const std::exception &e) {
        QFAIL(qPrintable(QString("pxsim did not start: %1").arg(e.what())));
    }
    // The library's sim backend reads this when it first reaches for its bus.
    qputenv("DOVRANE_SIM", QByteArray::fromStdString(m_pxsim->SocketPath()));

    m_library = LoadLibraryFromDirectory(bin.toStdString(), "Dovrane.dll");
    QVERIFY2(m_library != nullptr, "Dovrane.dll did not load");
// The field, its PFN_ type and the exported name all come from one word, so the three cannot drift
// apart. QVERIFY2 returns from initTestCase() at the first export that is missing, and its message
// names that export.
#define BIND(name)                                                                                                     \
    m_api.name = reinterpret_cast<PFN_##name>(FindLibraryExport(m_library, #name));                                    \
    QVERIFY2(m_api.name != nullptr, #name)
    BIND(RegisterDeviceNotify);
    BIND(UnRegisterDeviceNotify);
    BIND(EnumDevice);
    BIND(OpenDevice);
    BIND(CloseDevice);
    BIND(IsOpenDevice);
    BIND(IsOpenDeviceModel);
    BIND(IsPluginDevice);
    BIND(WriteKeyData);
    BIND(ReadKeyData);
#undef BIND
    // The real pointer must be saved before the field is replaced, because CountingEnumDevice
    // forwards to it. Windows get m_api later, in StartWindow(), so their device checks go through
    // the counter.
    g_realEnumDevice = m_api.EnumDevice;
    m_api.EnumDevice = CountingEnumDevice;
}

void ScenariosTest::cleanupTestCase()
{
    SetMessageBoxHook({});
    // Qt Test also runs this after a failed initTestCase(), so the library may never have loaded.
    // It is freed before the server whose socket path it was given.
    if (m_library != nullptr) FreeLibraryHandle(m_library);
    m_pxsim.reset();
}

// Restores the defaults a test may rely on without setting them: nothing plugged, No to questions,
// the first entry in the model dialog. g_px10Listings is not reset, so tests compare it with a
// value they read earlier.
void ScenariosTest::init()
{
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->Unplug("all"));
    ResetKeySlots();
    m_boxes.clear();
    m_yesNoAnswer = IDNO;
    m_modelDialogs = 0;
    m_modelDialogRow = 0;
    m_whileModelDialog = nullptr;
    m_whileMessageBox = nullptr;
    // The box is recorded before m_whileMessageBox runs, so that callback already finds it in
    // m_boxes. Only a YesNo box gets m_yesNoAnswer: with IDYES, restoring the defaults gets IDYES
    // for its question and IDOK for the success message after it.
    SetMessageBoxHook([this](const MessageBoxRequest &request) {
        m_boxes.append({request.text, request.buttons});
        if (m_whileMessageBox) m_whileMessageBox();
        return request.buttons == MessageButtons::YesNo ? m_yesNoAnswer : IDOK;
    });
}

void ScenariosTest::cleanup()
{
    if (m_dlg) {
        m_dlg->OnDestroy();
        m_dlg.reset();
    }
    ResetKeySlots();  // nothing of this test's table reaches the next
    // The library stays loaded for the whole run, so a device left open here would carry over into
    // the next test. This also checks that OnDestroy() closed it.
    QVERIFY(!m_api.IsOpenDevice());
    SetMessageBoxHook({});
    // Best effort, as init() checks it again; Run() does not throw.
    if (m_pxsim) m_pxsim->Run({"unplug", "all"});
}

void ScenariosTest::StartWindow()
{
    m_dlg = std::make_unique<CVelorinDlg>(m_api);
    // Connected before OnInitDialog(), because with both models plugged the first device check
    // already asks for the model there, and the dialog needs OnModelDialog() to answer it.
    connect(m_dlg.get(), &CVelorinDlg::selectModelDialogShown, this, &ScenariosTest::OnModelDialog);
    QVERIFY(m_dlg->OnInitDialog());
    QVERIFY(QTest::qWaitForWindowExposed(m_dlg.get()));
}

// The buttons have entries in g_KeySlots just as the key boxes do, so SLOT_SAVE and the others
// work here like the box numbers 0 to 5.
void ScenariosTest::ClickSlot(int slot)
{
    QTest::mouseClick(m_dlg.get(), Qt::LeftButton, Qt::NoModifier, Centre(slot));
}

// Each event carries the modifiers held at that moment, and the releases run in reverse, so F5
// arrives with both Ctrl and Shift down. In a key block this combination is the pair 03 3E.
void ScenariosTest::TypeCtrlShiftF5()
{
    QWidget *w = m_dlg.get();
    QTest::keyPress(w, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyPress(w, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyPress(w, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyRelease(w, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyRelease(w, Qt::Key_Shift, Qt::ControlModifier);
    QTest::keyRelease(w, Qt::Key_Control, Qt::NoModifier);
}

void ScenariosTest::OnModelDialog(QDialog *dialog)
{
    ++m_modelDialogs;
    // Runs before the choice is accepted, so a test can change what is plugged between the
    // question and its answer.
    if (m_whileModelDialog) m_whileModelDialog();
    auto *select = qobject_cast<CSelectModelDlg *>(dialog);
    QVERIFY(select != nullptr);
    select->m_listModel->setCurrentRow(m_modelDialogRow);
    select->accept();
}

// Runs the event loop until enough checks are counted: with 4 listings before and 2 events it
// waits for 6. Callers read the counter before they plug, since a later reading could already
// include the check they wait for.
void ScenariosTest::WaitForChecks(int listingsBefore, int events)
{
    QTRY_VERIFY(g_px10Listings >= listingsBefore + events);
}

void ScenariosTest::startWithOnePx10ShowsItsKeys()
{
    std::string id;
    QVERIFY_THROWS_NO_EXCEPTION(id = m_pxsim->Plug("px10"));
    // After a leading zero byte the block holds one modifier and key pair per box: 03 3E is
    // Ctrl+Shift+F5, 00 05 is B, 01 2C is Ctrl+Space. The keys differ from the factory ones, so
    // matching labels prove that they were read from the remote.
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->SetKeys(id, Hex(kCustomBlock)));
    StartWindow();
    QCOMPARE(m_dlg->Core().m_nDisplayState, DISPLAY_PX10);
    QCOMPARE(Labels(), kCustomLabels);
    QCOMPARE(m_modelDialogs, 0);
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(m_dlg->Background() != nullptr);
    QVERIFY(m_api.IsOpenDeviceModel(0));
}

void ScenariosTest::startWithBothModelsAsksOnce_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("labels");
    // The row is the position in the dialog's list, and the model is the number the library uses:
    // 0 for the PX-10, 1 for the PX-20.
    QTest::newRow("first entry opens the PX-10") << 0 << 0 << kPx10Labels;
    QTest::newRow("second entry opens the PX-20") << 1 << 1 << kPx20Labels;
}

void ScenariosTest::startWithBothModelsAsksOnce()
{
    QFETCH(int, row);
    QFETCH(int, model);
    QFETCH(QStringList, labels);
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->Plug("px10"));
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->Plug("px20"));
    m_modelDialogRow = row;
    StartWindow();
    QCOMPARE(m_modelDialogs, 1);
    QCOMPARE(m_dlg->Core().m_nDisplayState, model == 0 ? DISPLAY_PX10 : DISPLAY_PX20);
    QVERIFY(m_api.IsOpenDeviceModel(model));
    QCOMPARE(Labels(), labels);

    // A third remote arriving later changes nothing and asks nothing.
    const int listings = g_px10Listings;
    std::string third;
    QVERIFY_THROWS_NO_EXCEPTION(third = m_pxsim->Plug("px20"));
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->Unplug(third));
    // Two events are expected, the plug and the unplug of the third remote. Without this wait the
    // checks below could pass before the window had reacted at all.
    WaitForChecks(listings, 2);
    QCOMPARE(m_modelDialogs, 1);
    QVERIFY(m_api.IsOpenDeviceModel(model));
}

void ScenariosTest::plugAndUnplugWhileRunning()
{
    StartWindow();
    QCOMPARE(m_dlg->Core().m_nDisplayState, DISPLAY_NO_DEVICE);
    QVERIFY(m_dlg->Background() == nullptr);

    std::string id;
    QVERIFY_THROWS_NO_EXCEPTION(id = m_pxsim->Plug("px10"));
    // The notification is handled in the event loop, so the state is polled here. Starting with no
    // remote makes this the running window's own reaction, not the start-up check.
    QTRY_COMPARE(m_dlg->Core().m_nDisplayState, DISPLAY_PX10);
    QCOMPARE(Labels(), kPx10Labels);
    QVERIFY(m_dlg->Background() != nullptr);

    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->Unplug(id));
    QTRY_COMPARE(m_dlg->Core().m_nDisplayState, DISPLAY_NO_DEVICE);
    QVERIFY(!m_api.IsOpenDevice());
    QVERIFY(m_dlg->Background() == nullptr);
    QVERIFY(m_boxes.isEmpty());
}

void ScenariosTest::openRemoteUnpluggedWhileTheOtherModelStays()
{
    std::string px10;
    QVERIFY_THROWS_NO_EXCEPTION(px10 = m_pxsim->Plug("px10"));
    StartWindow();
    QCOMPARE(m_dlg->Core().m_nDisplayState, DISPLAY_PX10);

    const int listings = g_px10Listings;
    std::string px20;
    QVERIFY_THROWS_NO_EXCEPTION(px20 = m_pxsim->Plug("px20"));
    // Both models are present during this check, but the PX-10 is already open, so it stays open
    // and no question is asked.
    WaitForChecks(listings, 1);
    QCOMPARE(m_dlg->Core().m_nDisplayState, DISPLAY_PX10);
    QVERIFY(m_api.IsOpenDeviceModel(0));

    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->Unplug(px10));
    QTRY_COMPARE(m_dlg->Core().m_nDisplayState, DISPLAY_NO_DEVICE);
    QVERIFY2(!m_api.IsOpenDevice(), "the PX-20 waits for the next notification");

    // Any later notification, here a mouse, opens the PX-20.
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->Plug("mouse"));
    QTRY_COMPARE(m_dlg->Core().m_nDisplayState, DISPLAY_PX20);
    QCOMPARE(Labels(), kPx20Labels);
    QCOMPARE(m_modelDialogs, 0);
}

void ScenariosTest::otherHidInterfacesChangeNothing()
{
    std::string px20;
    QVERIFY_THROWS_NO_EXCEPTION(px20 = m_pxsim->Plug("px20"));
    StartWindow();
    QCOMPARE(m_dlg->Core().m_nDisplayState, DISPLAY_PX20);
    // Any re-read from now on would fail and show a message.
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->SetFault(px20, "bad-crc"));

    const int listings = g_px10Listings;
    std::string mouse;
    QVERIFY_THROWS_NO_EXCEPTION(mouse = m_pxsim->Plug("mouse"));
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->Unplug(mouse));
    // A remote's other interface (number 0) is no remote either.
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->PlugInterface(velorin_test::kVendorHex, velorin_test::kPx10ProductHex, 0));
    // Three events: the mouse arriving, the mouse leaving, and the PX-10's interface 0 arriving.
    // Had that interface counted as a remote, the window would have seen a second model.
    WaitForChecks(listings, 3);
    QCOMPARE(m_dlg->Core().m_nDisplayState, DISPLAY_PX20);
    QVERIFY(m_api.IsOpenDeviceModel(1));
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(Labels(), kPx20Labels);
    QCOMPARE(m_modelDialogs, 0);
}

void ScenariosTest::readFailureAfterOpenKeepsTheDeviceOpen()
{
    std::string id;
    QVERIFY_THROWS_NO_EXCEPTION(id = m_pxsim->Plug("px10"));
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->SetFault(id, "bad-crc"));
    StartWindow();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, QString("Key Value Read Error"));
    QCOMPARE(m_boxes[0].buttons, MessageButtons::Ok);
    QCOMPARE(m_dlg->Core().m_nDisplayState, DISPLAY_NO_DEVICE);
    // The display shows no device although the library still holds the remote open, so the two
    // states have to be checked separately.
    QVERIFY(m_api.IsOpenDevice());
    QCOMPARE(Labels().first(), QString("Unknown"));

    // Other devices coming and going change nothing until the remote goes.
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->Plug("mouse"));
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->Unplug(id));
    QTRY_VERIFY(!m_api.IsOpenDevice());
    // Still the one box from start-up: neither the mouse nor the removal caused another read,
    // which would have failed with a second message.
    QCOMPARE(m_boxes.size(), 1);
}

void ScenariosTest::openFailureShowsTheCode()
{
    std::string px10;
    QVERIFY_THROWS_NO_EXCEPTION(px10 = m_pxsim->Plug("px10"));
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->Plug("px20"));
    // The PX-10 goes away while the user chooses it, so opening it fails.
    m_modelDialogRow = 0;
    // The ID is captured by value. OnModelDialog() calls this before it accepts row 0, so the
    // chosen PX-10 is already gone when the window tries to open it.
    m_whileModelDialog = [this, px10] { QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->Unplug(px10)); };
    StartWindow();

    QVERIFY(!m_boxes.isEmpty());
    static const QRegularExpression pattern(
        QStringLiteral("^CVelorinDlg::DeviceChangeProc-IsOpenDevice Error\\(Code=(-?\\d+)\\)!\n$"));
    const QRegularExpressionMatch match = pattern.match(m_boxes[0].text);
    QVERIFY2(match.hasMatch(), qPrintable(m_boxes[0].text));
    // The pattern accepts any number, negative ones too, because the code depends on how the open
    // fails; only zero would be wrong.
    QVERIFY(match.captured(1).toInt() != 0);
    QCOMPARE(m_boxes[0].buttons, MessageButtons::Ok);
    // The removal, seen while the user chose, runs one more check afterwards,
    // which opens the PX-20 that is still there.
    QTRY_COMPARE(m_dlg->Core().m_nDisplayState, DISPLAY_PX20);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_modelDialogs, 1);
}

void ScenariosTest::restoreDefaults_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("writes");
    QTest::newRow("No keeps the remote's keys") << int(IDNO) << false;
    QTest::newRow("Yes writes the factory keys") << int(IDYES) << true;
}

void ScenariosTest::restoreDefaults()
{
    QFETCH(int, answer);
    QFETCH(bool, writes);
    std::string id;
    QVERIFY_THROWS_NO_EXCEPTION(id = m_pxsim->Plug("px10"));
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->SetKeys(id, Hex(kCustomBlock)));
    StartWindow();
    QCOMPARE(Labels(), kCustomLabels);
    m_yesNoAnswer = answer;

    ClickSlot(SLOT_DEFAULTS);
    QVERIFY(!m_boxes.isEmpty());
    QCOMPARE(m_boxes[0].text, QString("Key Value Default ?"));
    QCOMPARE(m_boxes[0].buttons, MessageButtons::YesNo);
    if (writes) {
        QCOMPARE(m_boxes.size(), 2);
        QCOMPARE(m_boxes[1].text, QString("Key Value Save Success"));
        QByteArray keys;
        QVERIFY_THROWS_NO_EXCEPTION(keys = Bytes(m_pxsim->Keys(id)));
        // Read back from the simulated remote rather than from the window, so the labels alone
        // cannot make this pass.
        QCOMPARE(keys, kPx10Factory);
        QCOMPARE(Labels(), kPx10Labels);
    } else {
        QCOMPARE(m_boxes.size(), 1);
        QByteArray keys;
        QVERIFY_THROWS_NO_EXCEPTION(keys = Bytes(m_pxsim->Keys(id)));
        QCOMPARE(keys, kCustomBlock);
        std::vector<std::string> log;
        QVERIFY_THROWS_NO_EXCEPTION(log = m_pxsim->Log(id));
        // Unchanged keys would not reveal a store that wrote the same block again, so the log must
        // show no store request at all.
        QVERIFY(StoredBlocks(log).isEmpty());
        QCOMPARE(Labels(), kCustomLabels);
    }
}

void ScenariosTest::saveWritesTheShownKeyCodesInSlotOrder()
{
    std::string id;
    QVERIFY_THROWS_NO_EXCEPTION(id = m_pxsim->Plug("px10"));
    StartWindow();

    ClickSlot(3);
    TypeCtrlShiftF5();
    ClickSlot(5);
    QTest::keyClick(m_dlg.get(), Qt::Key_Escape);
    QVERIFY2(m_dlg->isVisible(), "Esc is captured while a key box is selected");
    QCOMPARE(Labels(), (QStringList{"Page Down", "F5", "B", "Ctrl+Shift+F5", "Down Arrow", "Esc"}));

    ClickSlot(SLOT_SAVE);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, QString("Key Value Save Success"));
    // The factory block with two pairs replaced: box 3 changes from 00 4B to 03 3E, and box 5 from
    // 00 52 to 00 29. The leading byte and the three trailing zeros stay as they were.
    const QByteArray expected = QByteArray::fromHex("00004e003e0005033e00510029000000");
    QByteArray keys;
    QVERIFY_THROWS_NO_EXCEPTION(keys = Bytes(m_pxsim->Keys(id)));
    QCOMPARE(keys, expected);
    std::vector<std::string> log;
    QVERIFY_THROWS_NO_EXCEPTION(log = m_pxsim->Log(id));
    // One entry means that the save sent exactly one store request.
    QCOMPARE(StoredBlocks(log), QList<QByteArray>{expected});
    QCOMPARE(Labels(), (QStringList{"Page Down", "F5", "B", "Ctrl+Shift+F5", "Down Arrow", "Esc"}));
}

void ScenariosTest::saveAndLoadWithNothingOpenAreSilent()
{
    StartWindow();
    const QStringList before = Labels();
    ClickSlot(SLOT_SAVE);
    ClickSlot(SLOT_LOAD);
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(m_dlg->Core().m_nDisplayState, DISPLAY_NO_DEVICE);
    QCOMPARE(Labels(), before);
}

QTEST_MAIN(ScenariosTest)

// The program under a flaky remote and a busy bus: every fault kind during
// each of the three actions, late answers, and a storm of plug events. After
// each, the remote holds what the program reported.
#include "scenarios_test.h"

#include "command_client.h"

#include <QFile>

#include <random>

namespace {

// Slot 3 of kCustomBlock typed over with Ctrl+Shift+F5.
const QByteArray kEditedBlock = QByteArray::fromHex("00033e0005012c033e043d0029000000");

// What the remote holds after the action.
enum RemoteAfter {
    HoldsOld,
    HoldsNew,
    Gone
};

// Every fault pxsim can play, with what the program reports and what the
// remote then holds for an action that stores a block. A remote that stored
// the block but whose every answer is garbled (refused acknowledgement, bad
// CRC, CRC bytes swapped, a short report) or comes too late cannot show the
// program what it holds: the program reports the save as failed, never as
// done, and the remote keeps the new block.
struct FaultRow {
    const char *fault;
    bool storeSucceeds;
    RemoteAfter afterStore;
    bool fetchSucceeds;
};

const FaultRow kFaultRows[] = {
    {"none", true, HoldsNew, true},
    {"silent", false, HoldsOld, false},
    {"late=500", true, HoldsNew, true},
    {"late=3500", false, HoldsNew, false},
    {"bad-ack", false, HoldsNew, false},
    {"bad-crc", false, HoldsNew, false},
    {"crc-swapped", false, HoldsNew, false},
    {"short", false, HoldsNew, false},
    {"unplug-on-request", false, Gone, false},
};

void AddFaultColumns()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<int>("remoteAfter");
}

// The resident set of this process in bytes.
qint64 ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : -1;
}

}  // namespace

std::string ScenariosTest::StartWithCustomKeys()
{
    std::string id;
    [&] {
        QVERIFY_THROWS_NO_EXCEPTION(id = m_pxsim->Plug("px10"));
        QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->SetKeys(id, Hex(kCustomBlock)));
        StartWindow();
        QCOMPARE(Labels(), kCustomLabels);
    }();
    return id;
}

void ScenariosTest::CheckRemoteAfterFault(const std::string &id, const QByteArray &expected)
{
    if (expected.isEmpty()) {
        // The remote went away on the request; the window follows the removal.
        QTRY_COMPARE(m_dlg->Core().m_nDisplayState, DISPLAY_NO_DEVICE);
        std::vector<std::string> list;
        QVERIFY_THROWS_NO_EXCEPTION(list = m_pxsim->List());
        QVERIFY(list.empty());
        return;
    }
    QByteArray keys;
    QVERIFY_THROWS_NO_EXCEPTION(keys = Bytes(m_pxsim->Keys(id)));
    QCOMPARE(keys.toHex(), expected.toHex());
}

// The remote's read fails at start, so the window never had its keys: Save
// must not put the slots (all "Unknown", zero codes) over the remote's own.
void ScenariosTest::saveAfterAFailedReadWritesNothing()
{
    std::string id;
    QVERIFY_THROWS_NO_EXCEPTION(id = m_pxsim->Plug("px20"));
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->SetKeys(id, Hex(kCustomBlock)));
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->SetFault(id, "bad-crc"));
    StartWindow();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, QString("Key Value Read Error"));
    QVERIFY(m_api.IsOpenDevice());

    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->SetFault(id, "none"));
    ClickSlot(SLOT_SAVE);
    QCOMPARE(m_boxes.size(), 1);
    std::vector<std::string> log;
    QVERIFY_THROWS_NO_EXCEPTION(log = m_pxsim->Log(id));
    QVERIFY(StoredBlocks(log).isEmpty());
    QCOMPARE(Bytes(m_pxsim->Keys(id)).toHex(), kCustomBlock.toHex());

    // Once a Load has read this remote, Save writes again.
    ClickSlot(SLOT_LOAD);
    QCOMPARE(Labels(), kCustomLabels);
    ClickSlot(SLOT_SAVE);
    QCOMPARE(m_boxes.last().text, QString("Key Value Save Success"));
}

// A fetch answered after its wait; then the remote ignores everything. The
// late answer arrives while the store waits and looks like its
// acknowledgement; the save must still not be reported as done.
void ScenariosTest::aLateAnswerNeverAcknowledgesAnIgnoredStore()
{
    const std::string id = StartWithCustomKeys();
    ClickSlot(3);
    TypeCtrlShiftF5();
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->SetFault(id, "late=4500"));
    ClickSlot(SLOT_LOAD);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, QString("Key Value Read Error"));

    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->SetFault(id, "silent"));
    ClickSlot(SLOT_SAVE);
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(m_boxes[1].text, QString("Key Value Save Error"));
    CheckRemoteAfterFault(id, kCustomBlock);
}

void ScenariosTest::faultDuringLoad_data()
{
    AddFaultColumns();
    for (const FaultRow &row : kFaultRows)
        QTest::newRow(row.fault) << QString(row.fault) << row.fetchSucceeds
                                 << int(row.afterStore == Gone ? Gone : HoldsOld);
}

void ScenariosTest::faultDuringLoad()
{
    QFETCH(QString, fault);
    QFETCH(bool, succeeds);
    QFETCH(int, remoteAfter);
    const std::string id = StartWithCustomKeys();
    // The remote changed behind the window's back; Load shows it or nothing.
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->SetKeys(id, Hex(kPx20Factory)));
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->SetFault(id, fault.toStdString()));
    ClickSlot(SLOT_LOAD);
    if (succeeds) {
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(Labels(), kPx20Labels);
    } else {
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].text, QString("Key Value Read Error"));
        QCOMPARE(Labels(), kCustomLabels);
    }
    CheckRemoteAfterFault(id, remoteAfter == Gone ? QByteArray() : kPx20Factory);
}

void ScenariosTest::faultDuringSave_data()
{
    AddFaultColumns();
    for (const FaultRow &row : kFaultRows)
        QTest::newRow(row.fault) << QString(row.fault) << row.storeSucceeds << int(row.afterStore);
}

void ScenariosTest::faultDuringSave()
{
    QFETCH(QString, fault);
    QFETCH(bool, succeeds);
    QFETCH(int, remoteAfter);
    const std::string id = StartWithCustomKeys();
    ClickSlot(3);
    TypeCtrlShiftF5();
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->SetFault(id, fault.toStdString()));
    ClickSlot(SLOT_SAVE);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, QString(succeeds ? "Key Value Save Success" : "Key Value Save Error"));
    QCOMPARE(Labels()[3], QString("Ctrl+Shift+F5"));
    CheckRemoteAfterFault(id, remoteAfter == Gone       ? QByteArray()
                              : remoteAfter == HoldsNew ? kEditedBlock
                                                        : kCustomBlock);
}

void ScenariosTest::faultDuringRestoreDefaults_data()
{
    AddFaultColumns();
    for (const FaultRow &row : kFaultRows)
        QTest::newRow(row.fault) << QString(row.fault) << row.storeSucceeds << int(row.afterStore);
}

void ScenariosTest::faultDuringRestoreDefaults()
{
    QFETCH(QString, fault);
    QFETCH(bool, succeeds);
    QFETCH(int, remoteAfter);
    const std::string id = StartWithCustomKeys();
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->SetFault(id, fault.toStdString()));
    m_yesNoAnswer = IDYES;
    ClickSlot(SLOT_DEFAULTS);
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(m_boxes[1].text, QString(succeeds ? "Key Value Save Success" : "Key Value Save Error"));
    // The labels show the factory keys only when the remote holds them.
    QCOMPARE(Labels(), succeeds ? kPx10Labels : kCustomLabels);
    CheckRemoteAfterFault(id, remoteAfter == Gone       ? QByteArray()
                              : remoteAfter == HoldsNew ? kPx10Factory
                                                        : kCustomBlock);
}

// A thousand arrivals and removals of both models and of other interfaces,
// some of them while a message box or the model dialog is up, against the
// running window. It must end in the right view, without a crash, a
// sanitizer report or memory that grows with the events.
void ScenariosTest::stormOfPlugEvents()
{
    constexpr int kEvents = 1000;
    constexpr int kMaxPlugged = 6;
    constexpr qint64 kMaxGrowth = 24 * 1024 * 1024;
    pxsim::CommandClient client;
    std::string error;
    QVERIFY2(client.Connect(m_pxsim->ParsedEndpoint(), error), error.c_str());
    StartWindow();

    // The kinds of interface plugged: both models, a remote that answers
    // garbage (its read error opens a message box), a mouse, a remote's
    // keystroke interface.
    struct Kind {
        const char *plug;
        bool garbled;
    };
    const Kind kinds[] = {{"plug 0EF5 3013 1 1", false},
                          {"plug 0EF5 3014 1 1", false},
                          {"plug 0EF5 3013 1 1", true},
                          {"plug 046D C077 0 1", false},
                          {"plug 0EF5 3014 0 1", false}};
    std::mt19937 random(20261216);
    std::vector<std::string> plugged;
    int events = 0;
    bool nested = false;
    auto step = [&]() {
        std::string line;
        bool garbled = false;
        if (plugged.empty() || (plugged.size() < kMaxPlugged && random() % 2 == 0)) {
            const Kind &kind = kinds[random() % std::size(kinds)];
            line = kind.plug;
            garbled = kind.garbled;
        } else {
            const std::size_t which = random() % plugged.size();
            line = "unplug " + plugged[which];
            plugged.erase(plugged.begin() + static_cast<std::ptrdiff_t>(which));
        }
        pxsim::Reply reply;
        QVERIFY2(client.Request(line, reply, error) && reply.ok, (line + ": " + error + reply.value).c_str());
        if (line.rfind("plug", 0) == 0) {
            plugged.push_back(reply.value);
            if (garbled) QVERIFY(client.Request("fault " + reply.value + " bad-crc", reply, error) && reply.ok);
        }
        ++events;
    };
    // Inside a box or the dialog, a few more events arrive before the user answers.
    auto whileModal = [&]() {
        if (nested || events >= kEvents) return;
        nested = true;
        for (int i = 0; i < 3 && events < kEvents; ++i)
            step();
        QTest::qWait(5);
        nested = false;
    };
    m_whileMessageBox = whileModal;
    m_whileModelDialog = whileModal;
    m_modelDialogRow = 1;

    qint64 baseline = -1;
    while (events < kEvents) {
        step();
        if (events % 8 == 0) QTest::qWait(2);
        if (baseline < 0 && events >= kEvents / 5) {
            QTest::qWait(50);
            baseline = ResidentBytes();
        }
    }
    QTest::qWait(200);
    const qint64 after = ResidentBytes();
    QVERIFY2(m_boxes.size() > 0 && m_modelDialogs > 0, "the storm reached boxes and the model dialog");
    qInfo("storm: %d events, %d device checks, %d message boxes, %d model dialogs, resident %lld -> %lld KiB", events,
          g_px10Listings, int(m_boxes.size()), m_modelDialogs, baseline / 1024, after / 1024);

    // The storm is over: one PX-20 with known keys is what the window shows.
    m_whileMessageBox = nullptr;
    m_whileModelDialog = nullptr;
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->Unplug("all"));
    QTRY_COMPARE(m_dlg->Core().m_nDisplayState, DISPLAY_NO_DEVICE);
    QTRY_VERIFY(!m_api.IsOpenDevice());
    std::string px20;
    QVERIFY_THROWS_NO_EXCEPTION(px20 = m_pxsim->Plug("px20"));
    QTRY_COMPARE(m_dlg->Core().m_nDisplayState, DISPLAY_PX20);
    QTRY_COMPARE(Labels(), kPx20Labels);
    QVERIFY(m_api.IsOpenDeviceModel(1));

    QVERIFY(baseline > 0 && after > 0);
    QVERIFY2(after - baseline < kMaxGrowth, qPrintable(QString("resident memory grew by %1 KiB over %2 events")
                                                           .arg((after - baseline) / 1024)
                                                           .arg(kEvents * 4 / 5)));
}

// When the main window takes the keyboard from the desktop: only while a key's
// box is selected and the window is active, shown, not minimised and not
// covered by one of its own boxes; given back at once otherwise and when the
// window goes away.
#include "window_fixture.h"

#include "desktop_keyboard.h"
#include "key_picker_dlg.h"
#include "key_slots.h"
#include "velorin_dlg.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Stands for the X11 grab or the Wayland inhibitor: keeps whether the
// keyboard is taken now and every change.
// A refusing one reports instead, as a desktop that keeps its shortcuts does.
class RecordingKeyboard : public DesktopKeyboard {
public:
    RecordingKeyboard(std::vector<bool> &changes, Report report, bool refuse)
        : m_changes(changes), m_report(std::move(report)), m_refuse(refuse)
    {}
    void Take() override
    {
        if (m_refuse)
            m_report(QStringLiteral("This desktop keeps Alt+Tab."));
        else
            Set(true);
    }
    void Release() override { Set(false); }
    bool IsTaken() const override { return m_taken; }

private:
    void Set(bool taken)
    {
        if (taken != m_taken) m_changes.push_back(taken);
        m_taken = taken;
    }
    std::vector<bool> &m_changes;
    Report m_report;
    bool m_refuse;
    bool m_taken = false;
};

QPoint Centre(int slot)
{
    const RECT &r = g_KeySlots[slot].rcArea;
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

}  // namespace

class DesktopKeyboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CVelorinDlg> OpenActiveWindow(bool refuse = false)
    {
        auto dlg = std::make_unique<CVelorinDlg>(m_api);
        dlg->SetDesktopKeyboardFactory([this, refuse](QWidget *, DesktopKeyboard::Report report) {
            auto keyboard = std::make_unique<RecordingKeyboard>(m_changes, std::move(report), refuse);
            m_keyboard = keyboard.get();
            return keyboard;
        });
        dlg->OnInitDialog();
        Activate(*dlg);
        return dlg;
    }
    static void Activate(QWidget &widget)
    {
        widget.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&widget));
    }

    DovraneApi m_api;
    std::vector<bool> m_changes;
    RecordingKeyboard *m_keyboard = nullptr;
    int m_firstRemote = 0;

private slots:
    void init()
    {
        ResetWindowTestState();
        m_api = WindowTestApi();
        m_changes.clear();
        m_firstRemote = Fake().Plug(0);
    }
    void cleanup() { ResetWindowTestState(); }

    void takenWhileAKeyBoxIsSelectedUntilAButtonIs()
    {
        auto dlg = OpenActiveWindow();
        QVERIFY(!m_keyboard->IsTaken());
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(0));
        QVERIFY(m_keyboard->IsTaken());
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(3));
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(SLOT_LOAD));
        QVERIFY(!m_keyboard->IsTaken());
        QCOMPARE(m_changes, (std::vector<bool>{true, false}));
    }

    void givenBackWhileAnotherWindowIsActive()
    {
        auto dlg = OpenActiveWindow();
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(2));
        QLineEdit other;
        other.show();
        Activate(other);
        QVERIFY(!m_keyboard->IsTaken());
        Activate(*dlg);
        QVERIFY(m_keyboard->IsTaken());
        QCOMPARE(m_changes, (std::vector<bool>{true, false, true}));
    }

    void givenBackWhileMinimised()
    {
        auto dlg = OpenActiveWindow();
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(1));
        dlg->showMinimized();
        QTRY_VERIFY(!m_keyboard->IsTaken());
        dlg->showNormal();
        Activate(*dlg);
        QVERIFY(m_keyboard->IsTaken());
    }

    void givenBackWhileAMessageBoxIsUp()
    {
        auto dlg = OpenActiveWindow();
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(4));
        std::vector<bool> takenDuringBoxes;
        SetMessageBoxHook([&](const MessageBoxRequest &) {
            takenDuringBoxes.push_back(m_keyboard->IsTaken());
            return IDOK;
        });
        // The remote is swapped for one whose keys cannot be read: the failure is
        // reported while the key's box stays selected.
        Fake().Unplug(m_firstRemote);
        dlg->Core().DeviceChangeProc();
        Fake().failRead = true;
        Fake().Plug(0);
        dlg->Core().DeviceChangeProc();
        SetMessageBoxHook({});
        QVERIFY(!takenDuringBoxes.empty());
        QCOMPARE(takenDuringBoxes, std::vector<bool>(takenDuringBoxes.size(), false));
        QVERIFY(dlg->Core().IsCaptureActive());
        QVERIFY(m_keyboard->IsTaken());
    }

    void givenBackWhileTheWindowMenuAndItsFileDialogAreUp()
    {
        auto dlg = OpenActiveWindow();
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(4));
        QVERIFY(m_keyboard->IsTaken());
        std::vector<bool> takenWhileUp;
        connect(dlg.get(), &CVelorinDlg::windowMenuShown, this, [&](QMenu *menu) {
            takenWhileUp.push_back(m_keyboard->IsTaken());
            for (QAction *action : menu->actions()) {
                if (action->text().startsWith(QStringLiteral("&Import"))) action->trigger();
            }
            menu->close();
        });
        dlg->SetProfileFileChooser([&](CVelorinDlg::ProfileDialog, const QString &) -> std::optional<QString> {
            takenWhileUp.push_back(m_keyboard->IsTaken());
            return std::nullopt;  // cancelled
        });
        // A right click on the remote's picture, away from the boxes.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(300, 80), dlg->mapToGlobal(QPoint(300, 80)));
        QApplication::sendEvent(dlg.get(), &click);
        QCOMPARE(takenWhileUp, (std::vector<bool>{false, false}));
        // Recording goes on in the same box, with the keyboard taken again.
        QVERIFY(dlg->Core().IsCaptureActive());
        QCOMPARE(dlg->Core().m_nSelSlot, 4);
        // (Offscreen, the closed popup leaves no window active; a desktop
        // gives the activation back to the window.)
        Activate(*dlg);
        QVERIFY(m_keyboard->IsTaken());
    }

    // The box's menu and the picker take the keyboard themselves; capture has
    // it again once they are gone and the window is active.
    void givenBackWhileTheBoxMenuAndThePickerAreUp()
    {
        auto dlg = OpenActiveWindow();
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(2));
        QVERIFY(m_keyboard->IsTaken());
        bool takenInMenu = true;
        bool takenInPicker = true;
        connect(dlg.get(), &CVelorinDlg::boxMenuShown, this, [&](QMenu *menu) {
            takenInMenu = m_keyboard->IsTaken();
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
            if (menu->isVisible()) menu->close();
        });
        connect(dlg.get(), &CVelorinDlg::keyPickerShown, this, [&](KeyPickerDlg *picker) {
            takenInPicker = m_keyboard->IsTaken();
            picker->reject();
        });
        QTest::keyClick(dlg.get(), Qt::Key_Menu);
        QTRY_VERIFY(!takenInPicker);
        QVERIFY(!takenInMenu);
        Activate(*dlg);
        QTRY_VERIFY(m_keyboard->IsTaken());
        QVERIFY(dlg->Core().IsCaptureActive());
    }

    void givenBackWhenTheWindowCloses()
    {
        auto dlg = OpenActiveWindow();
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(5));
        QVERIFY(m_keyboard->IsTaken());
        dlg->OnDestroy();
        QVERIFY(!m_keyboard->IsTaken());
    }

    void refusalShowsAHintInTheWindowUntilCaptureEnds()
    {
        MessageBoxRecorder boxes(IDOK);  // Save's report
        auto dlg = OpenActiveWindow(true);
        QVERIFY(!dlg->KeyboardHint()->isVisible());
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(0));
        QVERIFY(dlg->KeyboardHint()->isVisible());
        QCOMPARE(dlg->KeyboardHint()->text(), QStringLiteral("This desktop keeps Alt+Tab."));
        QVERIFY(dlg->isVisible());  // a note in the window, not a box over it
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(SLOT_SAVE));
        QVERIFY(!dlg->KeyboardHint()->isVisible());
    }
};

QTEST_MAIN(DesktopKeyboardTest)
#include "tst_desktop_keyboard.moc"

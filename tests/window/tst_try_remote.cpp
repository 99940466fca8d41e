// Trying the remote in the Qt window: with no box selected, a key that
// arrives flashes the box that holds it (seen in the painted pixels) and
// says which box it was for a screen reader; the window's own keys keep
// their work.
#include "window_fixture.h"

#include "key_slots.h"
#include "res/resource_ids.h"
#include "velorin_dlg.h"

#include <QTest>
#include <QTimer>

#include <memory>

Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

QPoint Centre(int slot)
{
    const RECT &r = g_KeySlots[slot].rcArea;
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

QPoint Origin(int slot)
{
    return QPoint(g_KeySlots[slot].rcArea.left, g_KeySlots[slot].rcArea.top);
}

QImage Grab(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The slots (0..5) whose box shows the selected (flashing) look.
QList<int> BoxesLookingSelected(QWidget &window)
{
    const QImage screen = Grab(window);
    const QImage under = KeyedResourceImage(IDB_BACKGROUND_PX10).convertToFormat(QImage::Format_RGB32);
    const QImage selected = KeyedResourceImage(IDB_KEYBOX_SELECTED);
    // The left end of the box: its border, clear of the label.
    const QRect strip(0, 0, 10, selected.height());
    QList<int> found;
    for (int slot = 0; slot < SLOT_DEFAULTS; ++slot) {
        if (ShowsPictureAt(screen, selected, Origin(slot), under, strip)) found << slot;
    }
    return found;
}

}  // namespace

class TestTryRemote : public QObject {
    Q_OBJECT

    DovraneApi m_api;

    // A PX-10 with its factory keys: Page Down, F5, B, Page Up, Down Arrow, Up Arrow.
    std::unique_ptr<CVelorinDlg> OpenWindow()
    {
        Fake().Plug(0);
        auto dlg = std::make_unique<CVelorinDlg>(m_api);
        dlg->OnInitDialog();
        return dlg;
    }

private slots:
    void init()
    {
        ResetWindowTestState();
        m_api = WindowTestApi();
    }
    void cleanup() { ResetWindowTestState(); }

    void anArrivingKeyFlashesTheBoxHoldingIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QList<int>>("flashing");
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << Qt::KeyboardModifiers() << QList<int>{0};
        QTest::newRow("F5") << int(Qt::Key_F5) << Qt::KeyboardModifiers() << QList<int>{1};
        QTest::newRow("B") << int(Qt::Key_B) << Qt::KeyboardModifiers() << QList<int>{2};
        QTest::newRow("Up Arrow") << int(Qt::Key_Up) << Qt::KeyboardModifiers() << QList<int>{5};
        QTest::newRow("Ctrl+Q is on no box")
            << int(Qt::Key_Q) << Qt::KeyboardModifiers(Qt::ControlModifier) << QList<int>{};
        QTest::newRow("Shift+Page Down is on no box")
            << int(Qt::Key_PageDown) << Qt::KeyboardModifiers(Qt::ShiftModifier) << QList<int>{};
    }
    void anArrivingKeyFlashesTheBoxHoldingIt()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QList<int>, flashing);
        auto dlg = OpenWindow();
        QCOMPARE(BoxesLookingSelected(*dlg), QList<int>{});
        const std::string before = g_KeySlots[0].strLabel;

        // The modifiers go down and up around the key, as a remote sends them.
        if (modifiers & Qt::ControlModifier) QTest::keyPress(dlg.get(), Qt::Key_Control);
        if (modifiers & Qt::ShiftModifier) QTest::keyPress(dlg.get(), Qt::Key_Shift);
        QTest::keyClick(dlg.get(), static_cast<Qt::Key>(key), modifiers);
        if (modifiers & Qt::ShiftModifier) QTest::keyRelease(dlg.get(), Qt::Key_Shift, Qt::ControlModifier & modifiers);
        if (modifiers & Qt::ControlModifier) QTest::keyRelease(dlg.get(), Qt::Key_Control);

        QCOMPARE(BoxesLookingSelected(*dlg), flashing);
        if (!flashing.isEmpty()) {
            QVERIFY2(dlg->LastFlashAnnouncement().contains(QString::fromStdString(g_KeySlots[flashing[0]].strLabel)),
                     qPrintable(dlg->LastFlashAnnouncement()));
            // For a moment only: the box looks as before again.
            QTRY_COMPARE_WITH_TIMEOUT(BoxesLookingSelected(*dlg), QList<int>{}, 3000);
        } else {
            QVERIFY(dlg->LastFlashAnnouncement().isEmpty());
        }
        // Nothing was recorded anywhere.
        QCOMPARE(g_KeySlots[0].strLabel, before);
        QCOMPARE(Fake().CountCalls("WriteKeyData"), 0);
    }

    void aSelectedBoxRecordsInsteadOfFlashing()
    {
        auto dlg = OpenWindow();
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(3));
        QTest::keyClick(dlg.get(), Qt::Key_PageDown);
        QCOMPARE(g_KeySlots[3].strLabel, std::string("Page Down"));
        // Only the selected box looks selected; the Page Down box does not flash.
        QCOMPARE(BoxesLookingSelected(*dlg), QList<int>{3});
        QVERIFY(dlg->LastFlashAnnouncement().isEmpty());
    }

    void enterAndEscStillCloseTheWindow_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
    }
    void enterAndEscStillCloseTheWindow()
    {
        QFETCH(int, key);
        QFETCH(bool, accepted);
        Fake().Plug(0);
        CVelorinDlg dlg(m_api);
        QTimer::singleShot(0, &dlg, [&] {
            // Boxes that hold Enter and Esc: the keys still close the window.
            g_KeySlots[1].keyCode = {0x00, 0x28};
            g_KeySlots[2].keyCode = {0x00, 0x29};
            QTest::keyClick(&dlg, static_cast<Qt::Key>(key));
        });
        bool keyClosedIt = true;
        QTimer::singleShot(5000, &dlg, [&] {
            keyClosedIt = false;
            dlg.reject();
        });
        const int result = dlg.DoModal();
        QVERIFY(keyClosedIt);
        QCOMPARE(result, accepted ? IDOK : IDCANCEL);
        QVERIFY(dlg.LastFlashAnnouncement().isEmpty());
    }
};

QTEST_MAIN(TestTryRemote)
#include "tst_try_remote.moc"

// The window without a mouse and through assistive technology: the nine
// regions as accessible buttons with names, states and a press action, the
// dotted focus mark, and the box's context menu offered on boxes only.
#include "window_fixture.h"

#include "key_slots.h"
#include "region_focus.h"
#include "velorin_dlg.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <memory>

namespace {

// Window coordinates, as the mouse events take them; callers that need a screen position map the
// point themselves.
QPoint Centre(int slot)
{
    const RECT &r = g_KeySlots[slot].rcArea;
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Pure black pixels on the frame kFocusMarkMargin pixels round a region.
int BlackOnMarkFrame(const QImage &image, int region)
{
    const RECT &r = g_KeySlots[region].rcArea;
    // A region's right and bottom lie one past its last pixel, while a QRect made from two points
    // includes both. Hence the - 1 on the far corner only.
    const QRect frame(QPoint(r.left - kFocusMarkMargin, r.top - kFocusMarkMargin),
                      QPoint(r.right + kFocusMarkMargin - 1, r.bottom + kFocusMarkMargin - 1));
    int black = 0;
    for (int x = frame.left(); x <= frame.right(); ++x)
        for (const int y : {frame.top(), frame.bottom()})
            black += image.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
    // The corners are visited by both loops, so a black corner counts twice. The highest possible
    // count is therefore 2 * (width + height) of the frame.
    for (int y = frame.top(); y <= frame.bottom(); ++y)
        for (const int x : {frame.left(), frame.right()})
            black += image.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
    return black;
}

}  // namespace

// Each test opens a real window over the fake remote and looks at it from two sides: through the
// accessible interface, as a screen reader would, and through Core(), which holds the focus and
// the capture. Keys and context menu events are sent to the window itself, since the regions are
// areas of it and not widgets.
class TestRegionAccess : public QObject {
    Q_OBJECT

    std::unique_ptr<CVelorinDlg> OpenActiveWindow()
    {
        auto dlg = std::make_unique<CVelorinDlg>(m_api);
        dlg->OnInitDialog();
        dlg->activateWindow();
        // QVERIFY returns without a value when it fails, so it cannot be used in a function that
        // returns the window. A null pointer reports the failure instead, and callers must check
        // it before going on.
        if (!QTest::qWaitForWindowActive(dlg.get())) return nullptr;
        return dlg;
    }
    // The window's first accessible children are the regions, so the child index is the region
    // number. Callers use the result without a null check, which holds only while that numbering
    // does.
    static QAccessibleInterface *Region(CVelorinDlg &dlg, int region)
    {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&dlg);
        return window != nullptr ? window->child(region) : nullptr;
    }

    DovraneApi m_api;

private slots:
    void init()
    {
        // The fake remote and the message box state are shared by all tests, so they are reset
        // before each one as well as after it. The remote must be plugged in before a test opens
        // its window, because the window takes its first state from it.
        ResetWindowTestState();
        m_api = WindowTestApi();
        Fake().Plug(0);
    }
    void cleanup() { ResetWindowTestState(); }

    void nineNamedButtons_data()
    {
        QTest::addColumn<int>("region");
        QTest::addColumn<QString>("name");
        // Indexed by region number: six key boxes, then the three buttons. The loop below runs to
        // kSlotCount, so a new region needs a name here or the loop reads past the end.
        const char *const names[] = {
            "Key 1, Down: Page Down", "Key 2, Forward: F5",      "Key 3, Back: B",
            "Key 4, Up: Page Up",     "Key 5, Play: Down Arrow", "Key 6, Pause: Up Arrow",
            "Restore Defaults",       "Load from Remote",        "Save to Remote",
        };
        for (int region = 0; region < kSlotCount; ++region)
            QTest::newRow(names[region]) << region << QString(names[region]);
    }
    void nineNamedButtons()
    {
        QFETCH(int, region);
        QFETCH(QString, name);
        auto dlg = OpenActiveWindow();
        QVERIFY(dlg);
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(dlg.get());
        QVERIFY(window != nullptr);
        QCOMPARE(window->text(QAccessible::Name), QString("Velorin v1.0 Beta"));
        // At least, not exactly: the window may have further accessible children after the
        // regions.
        QVERIFY(window->childCount() >= kSlotCount);
        QAccessibleInterface *iface = window->child(region);
        QVERIFY(iface != nullptr);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), name);
        // The way back from a child to its index must agree with child(), or a reader walking the
        // tree loses its place.
        QCOMPARE(window->indexOfChild(iface), region);
        QCOMPARE(iface->parent(), window);
        // Where a reader's pointer finds it.
        QCOMPARE(window->childAt(dlg->mapToGlobal(Centre(region)).x(), dlg->mapToGlobal(Centre(region)).y()), iface);
        const RECT &area = g_KeySlots[region].rcArea;
        // Accessible rectangles are in screen coordinates, so the corner is mapped. The size is a
        // plain difference because right and bottom are exclusive.
        QCOMPARE(iface->rect(), QRect(dlg->mapToGlobal(QPoint(area.left, area.top)),
                                      QSize(area.right - area.left, area.bottom - area.top)));
        QVERIFY(!iface->state().invisible);
    }

    void statesFollowTheFocusAndNamesTheCapture()
    {
        auto dlg = OpenActiveWindow();
        QVERIFY(dlg);
        // The Tab order is not the region order: the first Tab goes to region 3, the second to
        // region 1. Reaching a box this way also selects it for capture.
        QTest::keyClick(dlg.get(), Qt::Key_Tab);
        // The interface is fetched once and asked again after each step, so it has to report the
        // current state and not the one at the time of the call.
        QAccessibleInterface *box = Region(*dlg, 3);
        QVERIFY(box->state().focused);
        QVERIFY(box->state().selected);
        QVERIFY(!Region(*dlg, 1)->state().focused);
        QCOMPARE(QAccessible::queryAccessibleInterface(dlg.get())->focusChild(), box);

        // A whole chord as a user plays it: Alt goes down first and up last, so F2 is pressed and
        // released while Alt is held. The box's name must then give the new combination.
        QTest::keyPress(dlg.get(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyPress(dlg.get(), Qt::Key_F2, Qt::AltModifier);
        QTest::keyRelease(dlg.get(), Qt::Key_F2, Qt::AltModifier);
        QTest::keyRelease(dlg.get(), Qt::Key_Alt, Qt::NoModifier);
        QCOMPARE(box->text(QAccessible::Name), QString("Key 4, Up: Alt+F2"));

        QTest::keyClick(dlg.get(), Qt::Key_Tab);
        QVERIFY(!box->state().focused);
        QVERIFY(!box->state().selected);
        QVERIFY(Region(*dlg, 1)->state().focused);
    }

    void hiddenBoxesWithoutARemote()
    {
        // Undoes the remote plugged in by init(), before the window opens and looks for one.
        Fake().plugged.clear();
        auto dlg = OpenActiveWindow();
        QVERIFY(dlg);
        QVERIFY(Region(*dlg, 0)->state().invisible);
        // With no remote the name loses its position word as well as its key: "Key 1: Unknown"
        // instead of "Key 1, Down: Page Down".
        QCOMPARE(Region(*dlg, 0)->text(QAccessible::Name), QString("Key 1: Unknown"));
        QVERIFY(!Region(*dlg, SLOT_SAVE)->state().invisible);
        // Tab skips what is not shown.
        QTest::keyClick(dlg.get(), Qt::Key_Tab);
        QCOMPARE(dlg->Core().FocusedRegion(), SLOT_DEFAULTS);
    }

    void pressActionSelectsABoxAndRunsAButton()
    {
        auto dlg = OpenActiveWindow();
        QVERIFY(dlg);
        // Has to exist before Save is pressed, since saving reports through a message box. The
        // recorder answers it with OK and keeps its text.
        MessageBoxRecorder boxes(IDOK);
        auto *boxAction = Region(*dlg, 4)->actionInterface();
        QVERIFY(boxAction != nullptr);
        QCOMPARE(boxAction->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        boxAction->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(dlg->Core().FocusedRegion(), 4);
        QVERIFY(dlg->Core().IsCaptureActive());
        // Pressing a box only selects it; nothing may reach the remote before Save.
        QVERIFY(Fake().writes.empty());

        Region(*dlg, SLOT_SAVE)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(Fake().writes.size(), size_t(1));
        QCOMPARE(boxes.texts, QStringList{"Key Value Save Success"});
        // Running a button ends the capture that the press on box 4 started.
        QVERIFY(!dlg->Core().IsCaptureActive());
    }

    void focusMarkOnceTheKeyboardMovesTheFocus()
    {
        auto dlg = OpenActiveWindow();
        QVERIFY(dlg);
        QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, Centre(3));
        // A click focuses the box without drawing the mark. The count of zero also shows that the
        // picture has no pure black along this frame.
        QCOMPARE(BlackOnMarkFrame(dlg->grab().toImage(), 3), 0);
        QTest::keyClick(dlg.get(), Qt::Key_Tab);  // to key 1, the top-right box
        const QImage marked = dlg->grab().toImage();
        QCOMPARE(BlackOnMarkFrame(marked, 3), 0);
        const int black = BlackOnMarkFrame(marked, 1);
        // Dotted: about every other pixel of the frame's 2 * (188 + 37) is black.
        QVERIFY2(black > 150 && black < 300, qPrintable(QString::number(black)));
        // Save is the last of the nine regions in the Tab order. Region 1 is the second, so seven
        // more Tabs reach it.
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(dlg.get(), Qt::Key_Tab);
        QCOMPARE(dlg->Core().FocusedRegion(), SLOT_SAVE);
        QVERIFY(BlackOnMarkFrame(dlg->grab().toImage(), SLOT_SAVE) > 100);
    }

    void boxMenuOnBoxesOnly_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("box");  // -1: no box menu
        // The row names use the region index, so "key 2" is region 2, which is announced as "Key
        // 3".
        QTest::newRow("on key 2's box") << Centre(2) << 2;
        QTest::newRow("on key 6's box") << Centre(5) << 5;
        QTest::newRow("on the Save button") << Centre(SLOT_SAVE) << -1;
        QTest::newRow("on the picture") << QPoint(300, 200) << -1;
    }
    void boxMenuOnBoxesOnly()
    {
        QFETCH(QPoint, point);
        QFETCH(int, box);
        auto dlg = OpenActiveWindow();
        QVERIFY(dlg);
        QStringList entries;
        // The entries are collected while the menu is up, and the menu is closed at once so that
        // none stays open for the checks that follow.
        connect(dlg.get(), &CVelorinDlg::boxMenuShown, this, [&](QMenu *menu) {
            for (const QAction *action : menu->actions())
                entries << action->text();
            menu->close();
        });
        // Away from the boxes the window's own menu opens instead.
        int windowMenus = 0;
        connect(dlg.get(), &CVelorinDlg::windowMenuShown, this, [&](QMenu *menu) {
            ++windowMenus;
            menu->close();
        });
        // The event carries the point twice, in window and in screen coordinates, and both must
        // name the same place. sendEvent delivers it before returning, so the results can be
        // checked right after.
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, dlg->mapToGlobal(point));
        QCoreApplication::sendEvent(dlg.get(), &event);
        if (box >= 0) {
            QCOMPARE(entries, QStringList{QString::fromUtf8("Choose key\u2026")});
            QCOMPARE(windowMenus, 0);
        } else {
            QVERIFY(entries.isEmpty());
            QCOMPARE(windowMenus, 1);
        }
        // The menu alone changes nothing.
        QCOMPARE(dlg->Core().FocusedRegion(), -1);
    }
};

QTEST_MAIN(TestRegionAccess)
#include "tst_region_access.moc"

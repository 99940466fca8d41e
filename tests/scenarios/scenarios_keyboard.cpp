// Scenarios without a mouse: Tab between the regions, a combination typed
// into a box, Space on Save; and the key picker opened from the keyboard,
// whose choice is stored as typing it would store it and saved to the remote.
#include "key_picker_dlg.h"
#include "scenarios_test.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace {

// What Tab and Shift+Tab send: Qt names Shift+Tab Backtab.
void Tab(QWidget *w, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(w, Qt::Key_Tab);
}

// Presses the keys in order, each with the modifiers held so far, then
// releases them in reverse order. The Windows key is left out of the
// modifiers: QTest would press it again before the next key, as a fresh press.
void TypeHeld(QWidget *w, const QList<Qt::Key> &keys)
{
    Qt::KeyboardModifiers held;
    auto modifierOf = [](Qt::Key key) -> Qt::KeyboardModifier {
        switch (key) {
        case Qt::Key_Control:
            return Qt::ControlModifier;
        case Qt::Key_Shift:
            return Qt::ShiftModifier;
        case Qt::Key_Alt:
            return Qt::AltModifier;
        default:
            return Qt::NoModifier;
        }
    };
    for (const Qt::Key key : keys) {
        held |= modifierOf(key);
        QTest::keyPress(w, key, held);
    }
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        held &= ~Qt::KeyboardModifiers(modifierOf(*it));
        QTest::keyRelease(w, *it, held);
    }
}

// A box's KeyCode as the remote's block holds it: mods, then usage.
QByteArray SlotBytes(int slot)
{
    const KeyCode code = g_KeySlots[slot].keyCode;
    QByteArray bytes;
    bytes.append(static_cast<char>(code.mods));
    bytes.append(static_cast<char>(code.usage));
    return bytes;
}

}  // namespace

void ScenariosTest::keyboardOnlySave()
{
    std::string id;
    QVERIFY_THROWS_NO_EXCEPTION(id = m_pxsim->Plug("px10"));
    StartWindow();
    QWidget *w = m_dlg.get();

    Tab(w);  // the first region: the top-left box, key 3
    QCOMPARE(m_dlg->Core().FocusedRegion(), 3);
    QVERIFY(m_dlg->Core().IsCaptureActive());
    TypeCtrlShiftF5();
    QCOMPARE(Labels()[3], QString("Ctrl+Shift+F5"));
    Tab(w, 8);  // through the other five boxes and two buttons to Save
    QCOMPARE(m_dlg->Core().FocusedRegion(), SLOT_SAVE);
    QVERIFY(m_boxes.isEmpty());
    QTest::keyClick(w, Qt::Key_Space);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, QString("Key Value Save Success"));
    QVERIFY2(m_dlg->isVisible(), "Space ran the button; it did not end the window");

    const QByteArray expected = QByteArray::fromHex("00004e003e0005033e00510052000000");
    QByteArray keys;
    QVERIFY_THROWS_NO_EXCEPTION(keys = Bytes(m_pxsim->Keys(id)));
    QCOMPARE(keys, expected);

    // Enter on the focused Load button runs it; Shift+Tab goes back to Load.
    QTest::keyClick(w, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(m_dlg->Core().FocusedRegion(), SLOT_LOAD);
    QVERIFY_THROWS_NO_EXCEPTION(m_pxsim->SetKeys(id, "00000500050005000500050005000000"));
    QTest::keyClick(w, Qt::Key_Return);
    QVERIFY2(m_dlg->isVisible(), "Enter ran the button; it did not end the window");
    QCOMPARE(Labels(), (QStringList{"B", "B", "B", "B", "B", "B"}));
}

void ScenariosTest::pickerStoresAsTyping_data()
{
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<QString>("search");  // the first match is the key
    QTest::addColumn<QList<Qt::Key>>("typed");  // the same typed; empty where no keyboard can
    QTest::addColumn<QString>("label");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<bool>("rightClick");  // the menu from the mouse, else the Menu key

    using K = QList<Qt::Key>;
    QTest::newRow("Ctrl+Alt+Delete") << true << false << true << "delete"
                                     << K{Qt::Key_Control, Qt::Key_Alt, Qt::Key_Delete} << "Ctrl+Alt+Delete"
                                     << QByteArray::fromHex("054c") << false;
    QTest::newRow("Windows key") << false << false << false << "windows" << K{Qt::Key_Super_L} << "Windows key"
                                 << QByteArray::fromHex("0800") << true;
    QTest::newRow("Ctrl+Windows key") << true << false << false << "win" << K{Qt::Key_Control, Qt::Key_Super_L}
                                      << "Ctrl+Windows key" << QByteArray::fromHex("0900") << false;
    QTest::newRow("Alt+F4") << false << false << true << "f4" << K{Qt::Key_Alt, Qt::Key_F4} << "Alt+F4"
                            << QByteArray::fromHex("043d") << false;
    QTest::newRow("Shift+Esc") << false << true << false << "esc" << K{Qt::Key_Shift, Qt::Key_Escape} << "Shift+Esc"
                               << QByteArray::fromHex("0229") << false;
    // Keys no test keyboard has.
    QTest::newRow("Attention") << false << false << false << "attn" << K{} << "Attnention"
                               << QByteArray::fromHex("009a") << true;
    QTest::newRow("Ctrl+Shift+CrSel") << true << true << false << "crsel" << K{} << "Ctrl+Shift+CrSel"
                                      << QByteArray::fromHex("03a3") << false;
    QTest::newRow("Alt+Separator") << false << false << true << "separator" << K{} << "Alt+Separator"
                                   << QByteArray::fromHex("049f") << false;
    QTest::newRow("Ctrl+Shift alone") << true << true << false << "" << K{} << "Ctrl+Shift"
                                      << QByteArray::fromHex("0300") << false;
}

void ScenariosTest::pickerStoresAsTyping()
{
    QFETCH(bool, ctrl);
    QFETCH(bool, shift);
    QFETCH(bool, alt);
    QFETCH(QString, search);
    QFETCH(QList<Qt::Key>, typed);
    QFETCH(QString, label);
    QFETCH(QByteArray, code);
    QFETCH(bool, rightClick);

    std::string id;
    QVERIFY_THROWS_NO_EXCEPTION(id = m_pxsim->Plug("px10"));
    StartWindow();
    QWidget *w = m_dlg.get();

    int menus = 0;
    int pickers = 0;
    // Each answer closes its menu or dialog whatever it finds, so a failed
    // check cannot leave the test waiting in a nested loop.
    QStringList menuEntries;
    connect(m_dlg.get(), &CVelorinDlg::boxMenuShown, this, [&](QMenu *menu) {
        ++menus;
        for (const QAction *action : menu->actions())
            menuEntries << action->text();
        QTest::keyClick(menu, Qt::Key_Down);  // to its one entry, from the keyboard
        QTest::keyClick(menu, Qt::Key_Return);
        if (menu->isVisible()) menu->close();
    });
    QString preview;
    connect(m_dlg.get(), &CVelorinDlg::keyPickerShown, this, [&](KeyPickerDlg *dlg) {
        ++pickers;
        dlg->m_ctrl->setChecked(ctrl);
        dlg->m_shift->setChecked(shift);
        dlg->m_alt->setChecked(alt);
        if (search.isEmpty()) {
            dlg->m_keys->setCurrentRow(0);  // "(no key)": the modifiers alone
        } else {
            QTest::keyClicks(dlg->m_search, search);
        }
        preview = dlg->m_preview->text();
        QTest::keyClick(dlg->m_search, Qt::Key_Return);  // OK is the default
        if (dlg->isVisible()) dlg->reject();
    });

    if (rightClick) {
        // What the window system makes of a right click on the box.
        QContextMenuEvent event(QContextMenuEvent::Mouse, Centre(2), w->mapToGlobal(Centre(2)));
        QCoreApplication::sendEvent(w, &event);
    } else {
        Tab(w, 3);  // the middle-left box: key 2
        QCOMPARE(m_dlg->Core().FocusedRegion(), 2);
        QTest::keyClick(w, Qt::Key_Menu);
    }
    QTRY_COMPARE(pickers, 1);
    QCOMPARE(menus, 1);
    QCOMPARE(menuEntries, QStringList{QString::fromUtf8("Choose key\u2026")});
    QCOMPARE(preview, label);
    QTRY_COMPARE(Labels()[2], label);
    QCOMPARE(SlotBytes(2), code);
    QCOMPARE(m_dlg->Core().FocusedRegion(), 2);  // the picked box has the focus

    if (!typed.isEmpty()) {
        // Typed into the next box, every key still held: the same text and KeyCode.
        Tab(w);  // key 0
        TypeHeld(w, typed);
        QCOMPARE(Labels()[0], label);
        QCOMPARE(SlotBytes(0), code);
    }

    // Saved from the keyboard.
    while (m_dlg->Core().FocusedRegion() != SLOT_SAVE)
        Tab(w);
    QTest::keyClick(w, Qt::Key_Space);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, QString("Key Value Save Success"));
    QByteArray keys;
    QVERIFY_THROWS_NO_EXCEPTION(keys = Bytes(m_pxsim->Keys(id)));
    QCOMPARE(keys.mid(5, 2), code);
    if (!typed.isEmpty()) QCOMPARE(keys.mid(1, 2), code);
}

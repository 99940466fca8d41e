// A key box's context menu and the key picker behind its one entry. The
// window's context menu elsewhere (outside the boxes) is not this file's.
#include "velorin_dlg.h"

#include <QCoreApplication>

#include "accessible_text.h"
#include "key_picker.h"
#include "key_picker_dlg.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

bool CVelorinDlg::ShowBoxMenuFor(const QContextMenuEvent &event)
{
    const int state = m_core.m_nDisplayState;
    if (event.reason() == QContextMenuEvent::Mouse) {
        const QPoint p = event.pos();
        const int box = BoxMenuRegionAt(POINT{p.x(), p.y()}, state);
        if (box < 0) return false;
        ShowBoxMenu(box, event.globalPos());
        return true;
    }
    // From the keyboard while capture is not active (capture itself takes the
    // Menu key on a focused box and asks for OpenBoxMenu).
    const int focused = m_core.FocusedRegion();
    if (!OffersChooseKey(focused, state)) return false;
    OpenBoxMenu(focused);
    return true;
}

void CVelorinDlg::OpenBoxMenu(int slot)
{
    // Asked from inside key capture: the menu opens once that key is done.
    QTimer::singleShot(0, this, [this, slot] {
        if (!OffersChooseKey(slot, m_core.m_nDisplayState)) return;
        const RECT &r = g_KeySlots[slot].rcArea;
        ShowBoxMenu(slot, mapToGlobal(QPoint(r.left, r.bottom)));
    });
}

void CVelorinDlg::ShowBoxMenu(int slot, QPoint globalPos)
{
    bool choose = false;
    // The menu takes the keyboard: capture's hold on it is given back meanwhile.
    RunModal([&] {
        QMenu menu(this);
        QAction *chooseKey = menu.addAction(QCoreApplication::translate("KeyPicker", kChooseKeyMenuText));
        menu.setAccessibleName(
            QString::fromLatin1(RegionAccessibleName(slot, m_core.m_nDisplayState, g_KeySlots).c_str()));
        // Once it is up, its entry is the active one, so Enter takes it at
        // once (Qt leaves a menu without one, even opened from the keyboard).
        QTimer::singleShot(0, &menu, [this, &menu, chooseKey] {
            menu.setActiveAction(chooseKey);
            emit boxMenuShown(&menu);
        });
        choose = menu.exec(globalPos, chooseKey) == chooseKey;
    });
    if (choose) RunKeyPicker(slot);
}

void CVelorinDlg::RunKeyPicker(int slot)
{
    if (!OffersChooseKey(slot, m_core.m_nDisplayState)) return;
    std::optional<PickedCombination> picked;
    RunModal([&] {
        const QString boxName =
            QString::fromLatin1(RegionAccessibleName(slot, m_core.m_nDisplayState, g_KeySlots).c_str());
        KeyPickerDlg dlg(PickedFromKeyCode(g_KeySlots[slot].keyCode), boxName, this);
        QTimer::singleShot(0, &dlg, [this, &dlg] { emit keyPickerShown(&dlg); });
        if (dlg.exec() == QDialog::Accepted) picked = dlg.Picked();
    });
    // A remote unplugged while the picker was open hides the box: nothing to store.
    if (picked && OffersChooseKey(slot, m_core.m_nDisplayState)) m_core.ApplyPickedCombination(slot, *picked);
}

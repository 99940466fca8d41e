// Left-button handling: selecting a key slot, pressing and releasing buttons.
#include "velorin_dlg_core.h"

namespace {

bool IsButtonSlot(int slot)
{
    return slot == SLOT_DEFAULTS || slot == SLOT_LOAD || slot == SLOT_SAVE;
}

}  // namespace

void CVelorinDlgCore::OnLButtonDown(POINT point)
{
    const int hit = HitTestSlot(point);
    if (hit < 0) return;
    // A press on the slot that is already selected (or a button left pressed)
    // changes nothing, so it does not repaint either.
    if (g_KeySlots[hit].bPressed != 0) return;

    g_KeySlots[hit].bPressed = 1;
    m_bCaptureArmed = true;
    m_nSelSlot = hit;
    for (int j = 0; j < kSlotCount; ++j) {
        if (j != hit) g_KeySlots[j].bPressed = 0;
    }
    // Before the repaint and before a button's action: its message boxes must
    // not open while the front end still holds the keyboard for capture.
    NoteCaptureActive();
    m_host.Invalidate();
    NoteAccessibleChanges();
}

// Qt delivers a release that happens outside the window too; its point then
// lies outside every slot and it is handled as a release between the regions.
void CVelorinDlgCore::OnLButtonUp(POINT point)
{
    const int hit = HitTestSlot(point);
    if (IsButtonSlot(hit)) {
        // The action runs while the button still looks pressed, so its message
        // boxes stand over the pressed button. The other buttons stay as they are.
        if (g_KeySlots[hit].bPressed != 0) {
            RunButtonAction(hit);
            g_KeySlots[hit].bPressed = 0;
        }
    } else {
        // Between the regions or over a key slot: release any pressed button
        // without its action; a selected key slot stays selected.
        for (int j = SLOT_DEFAULTS; j <= SLOT_SAVE; ++j)
            g_KeySlots[j].bPressed = 0;
    }
    // This repaint shows the labels an action has changed.
    m_host.Invalidate();
    NoteAccessibleChanges();
}

void CVelorinDlgCore::RunButtonAction(int slot)
{
    // The actions report their own outcome; their results are not needed here.
    switch (slot) {
    case SLOT_DEFAULTS:
        DefaultKeyValue();
        break;
    case SLOT_LOAD:
        LoadKeyValue();
        break;
    case SLOT_SAVE:
        SaveKeyValue();
        break;
    default:
        break;
    }
}

// Keyboard focus: Tab and Shift+Tab between the regions, Space and Enter on a
// focused button.
#include "region_focus.h"

#include "velorin_dlg_core.h"
#include "virtual_keys.h"

#include <algorithm>

bool RegionTakesFocus(int region, int displayState)
{
    if (region >= SLOT_DEFAULTS && region <= SLOT_SAVE) return true;
    // With no remote the boxes are not drawn: nothing to see there to focus.
    return region >= 0 && region < SLOT_DEFAULTS && displayState != DISPLAY_NO_DEVICE;
}

int NextFocusRegion(int from, bool backwards, int displayState)
{
    const int count = static_cast<int>(kFocusOrder.size());
    const auto found = std::find(kFocusOrder.begin(), kFocusOrder.end(), from);
    // From nothing (or a region not in the order), the step lands on either end.
    int pos = found != kFocusOrder.end() ? static_cast<int>(found - kFocusOrder.begin()) : (backwards ? count : -1);
    for (int step = 0; step < count; ++step) {
        pos = (pos + (backwards ? count - 1 : 1)) % count;
        if (RegionTakesFocus(kFocusOrder[pos], displayState)) return kFocusOrder[pos];
    }
    return -1;
}

int CVelorinDlgCore::FocusedRegion() const
{
    return m_bCaptureArmed && m_nSelSlot >= 0 && m_nSelSlot < kSlotCount ? m_nSelSlot : -1;
}

void CVelorinDlgCore::FocusRegion(int region)
{
    if (region < 0 || region >= kSlotCount) return;
    if (region < SLOT_DEFAULTS) {
        // A box: exactly what a click on it does.
        const RECT &r = g_KeySlots[region].rcArea;
        OnLButtonDown(POINT{r.left, r.top});
        OnLButtonUp(POINT{r.left, r.top});
        return;
    }
    // A button takes the focus only: it is not pressed, but capture for the
    // box ends as a click on the button would end it.
    m_bCaptureArmed = true;
    m_nSelSlot = region;
    for (int j = 0; j < SLOT_DEFAULTS; ++j)
        g_KeySlots[j].bPressed = 0;
    NoteCaptureActive();
    m_host.Invalidate();
    NoteAccessibleChanges();
}

bool CVelorinDlgCore::OnDialogKey(const KeyMessage &msg, bool shiftHeld)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    if (msg.vk == vk::Tab) {
        const int next = NextFocusRegion(FocusedRegion(), shiftHeld, m_nDisplayState);
        if (next < 0) return false;
        m_bKeyboardCues = true;
        // As a lone Tab does while recording: a combination latched before a
        // button was clicked must not go into the box that Tab reaches (the
        // Tab's own release or auto-repeat would store it there).
        ResetCombination();
        if (next == FocusedRegion()) {
            m_host.Invalidate();  // the mark may be new
            NoteAccessibleChanges();
        } else {
            FocusRegion(next);
        }
        return true;
    }
    const int focused = FocusedRegion();
    const bool onButton = focused >= SLOT_DEFAULTS && focused <= SLOT_SAVE;
    if (!onButton || msg.alreadyDown) return false;
    if (msg.vk != vk::Space && msg.vk != vk::Return) return false;
    // The button's click: pressed look while its action runs, then released.
    const RECT &r = g_KeySlots[focused].rcArea;
    m_bKeyboardCues = true;
    OnLButtonDown(POINT{r.left, r.top});
    OnLButtonUp(POINT{r.left, r.top});
    return true;
}

bool CVelorinDlgCore::ShowsFocusMark() const
{
    return m_bKeyboardCues && RegionTakesFocus(FocusedRegion(), m_nDisplayState);
}

std::optional<RECT> CVelorinDlgCore::FocusMarkRect() const
{
    if (!ShowsFocusMark()) return std::nullopt;
    const RECT &r = g_KeySlots[FocusedRegion()].rcArea;
    return RECT{r.left - kFocusMarkMargin, r.top - kFocusMarkMargin, r.right + kFocusMarkMargin,
                r.bottom + kFocusMarkMargin};
}

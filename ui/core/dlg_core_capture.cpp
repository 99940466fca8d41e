// Key capture: the typed combination becomes the selected key slot's KeyCode
// and label. Ctrl, Shift and Alt come and go; the first other key that goes
// down completes (latches) the combination; the next fresh press starts anew.
#include "velorin_dlg_core.h"

#include "virtual_keys.h"

namespace {

constexpr uint8_t kModifierFlags = FSHIFT | FCONTROL | FALT;

bool IsPress(uint32_t message)
{
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

bool IsRelease(uint32_t message)
{
    return message == WM_KEYUP || message == WM_SYSKEYUP;
}

// The ACCEL flag that a modifier key stands for, or 0 for any other key.
uint8_t ModifierFlag(uint32_t key)
{
    switch (key) {
    case vk::Shift:
        return FSHIFT;
    case vk::Control:
        return FCONTROL;
    case vk::Menu:
        return FALT;
    default:
        return 0;
    }
}

bool IsInputMethodKey(uint32_t key)
{
    return key == vk::Kana || key == vk::Junja || key == vk::Final || key == vk::Hanja;
}

}  // namespace

bool CVelorinDlgCore::IsCaptureActive() const
{
    return m_bCaptureArmed && m_nSelSlot >= 0 && m_nSelSlot <= 5;
}

void CVelorinDlgCore::NoteCaptureActive()
{
    const bool active = IsCaptureActive();
    if (active == m_bCaptureWasActive) return;
    m_bCaptureWasActive = active;
    // Keys held while capture took them never reached the arriving combination.
    m_arriving.Reset();
    if (active) EndFlash();
    m_host.OnCaptureActiveChanged(active);
}

void CVelorinDlgCore::ResetCombination()
{
    m_accel = ACCEL{};
    m_bLatched = false;
}

bool CVelorinDlgCore::PreTranslateMessage(const KeyMessage &msg)
{
    if (!IsCaptureActive()) {
        // Never consumed: the window's own keys (Enter, Esc) keep working.
        ObserveArrivingKey(msg);
        return false;
    }
    const bool press = IsPress(msg.message);
    if (!press && !IsRelease(msg.message)) return false;

    // A fresh press after a latched combination starts a new one and is then
    // handled like any unlatched message.
    if (press && m_bLatched && !msg.alreadyDown) ResetCombination();

    if (press) m_bSkipReleases = false;
    if (!press && m_bSkipReleases) return false;
    if (press && !m_bLatched && m_accel.fVirt == 0 && m_accel.key == 0) {
        // A new combination begins: note what the box holds before it.
        m_before = {m_nSelSlot, g_KeySlots[m_nSelSlot].keyCode, g_KeySlots[m_nSelSlot].strLabel};
    }
    if (press && !msg.alreadyDown && OpenBoxMenuFromKey(msg)) return true;

    const uint8_t modifier = ModifierFlag(msg.vk);
    if (m_bLatched) {
        // A release or an auto-repeated press: the combination stays as it is.
    } else if (modifier != 0) {
        if (press)
            m_accel.fVirt |= modifier;
        else
            m_accel.fVirt &= static_cast<uint8_t>(~modifier);
    } else {
        // m_bFirstKeyDone starts TRUE, so no first press is ever swallowed;
        // the branch is kept for a window that starts with it cleared.
        if (!m_bFirstKeyDone) {
            m_bFirstKeyDone = true;
            return true;
        }
        // The release of a key that is not latched (a lone Tab that was handed
        // on, or a key that went down before capture started or before a fresh
        // press reset the combination) records nothing and goes to the dialog,
        // so it never stores a stray character.
        if (!press) return false;
        m_accel.key = static_cast<uint16_t>(msg.vk & 0xFFFF);
        m_accel.fVirt |= FVIRTKEY;
        m_bLatched = true;
    }

    // Tab and the input-method keys without a modifier belong to the dialog
    // and the input method: they are neither shown nor stored.
    if ((m_accel.fVirt & FVIRTKEY) != 0 && (m_accel.fVirt & kModifierFlags) == 0) {
        if (m_accel.key == vk::Tab) {
            ResetCombination();
            return false;
        }
        if (IsInputMethodKey(m_accel.key)) return false;
    }

    // Ctrl+Space typed while an input method is on arrives as the processed-key
    // code (what an input method reports for a key it took itself); it is
    // stored as the Space it was.
    if (m_accel.fVirt == (FVIRTKEY | FCONTROL) && m_accel.key == vk::ProcessKey) m_accel.key = vk::Space;

    StoreCombination();
    return true;
}

void CVelorinDlgCore::StoreCombination()
{
    KeySlot &slot = g_KeySlots[m_nSelSlot];
    m_pKeyHelper->BuildComboText(slot.strLabel);
    slot.keyCode = AccelToKeyCode(m_accel);
    m_host.Invalidate();
    NoteAccessibleChanges();
}

bool CVelorinDlgCore::OpenBoxMenuFromKey(const KeyMessage &msg)
{
    if (!IsBoxMenuKey(msg.vk, m_accel.fVirt) || !OffersChooseKey(m_nSelSlot, m_nDisplayState)) return false;
    // Shift of Shift+F10 already showed in the box: put back what it held.
    if (m_before.slot == m_nSelSlot) {
        g_KeySlots[m_nSelSlot].keyCode = m_before.code;
        g_KeySlots[m_nSelSlot].strLabel = m_before.label;
    }
    ResetCombination();
    m_bSkipReleases = true;
    m_host.Invalidate();
    NoteAccessibleChanges();
    m_host.OpenBoxMenu(m_nSelSlot);
    return true;
}

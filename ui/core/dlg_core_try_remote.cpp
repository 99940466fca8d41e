// Trying the remote: with no key box selected, a person presses each key of
// the remote (or types on the keyboard) and the box that holds the arriving
// combination flashes, which shows what the remote stores without opening
// its keystroke interface.
#include "velorin_dlg_core.h"

#include "remote_keys.h"

#include <array>

namespace {

// Combinations the window acts on itself when no box is selected: Enter and
// Esc close it, Shift+F10 opens its menu. They keep doing only that.
constexpr std::array<KeyCode, 3> kWindowsOwnCombinations{{
    {0x00, 0x28},  // Enter
    {0x00, 0x29},  // Esc
    {KC_SHIFT, 0x43},  // Shift+F10
}};

// The bits a remote sends for a stored KeyCode: the four modifiers (the
// higher bits of a stored modifier byte have no key to press) and the usage.
bool Answers(const KeyCode &stored, const KeyCode &arrived)
{
    const KeyCode sent{static_cast<uint8_t>(stored.mods & (KC_CTRL | KC_SHIFT | KC_ALT | KC_WIN)), stored.usage};
    return sent == arrived && !(sent == KeyCode{});
}

bool IsWindowsOwn(const KeyCode &code)
{
    for (const KeyCode &own : kWindowsOwnCombinations) {
        if (own == code) return true;
    }
    return false;
}

}  // namespace

void CVelorinDlgCore::ObserveArrivingKey(const KeyMessage &msg)
{
    // The flash lasts a moment from the release of the key that started it.
    const bool release = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
    if (release && m_flashKey != 0 && msg.vk == m_flashKey) {
        m_flashKey = 0;
        if (m_flashingSlots != 0) m_host.StartFlashTimer(kFlashMilliseconds);
    }
    const std::optional<KeyCode> arrived = m_arriving.Feed(msg);
    if (!arrived || IsWindowsOwn(*arrived)) return;
    // The boxes are drawn only while a remote's picture is shown.
    if (m_nDisplayState != DISPLAY_PX10 && m_nDisplayState != DISPLAY_PX20) return;

    // The remote's keys by what the model's picture shows on them ("Down").
    const auto &keyNames = profiles::RemoteKeyNames(m_nDisplayState == DISPLAY_PX10 ? Model::Px10 : Model::Px20);
    uint8_t answering = 0;
    std::string keys;
    for (int n = 0; n < kKeyCount; ++n) {
        if (!Answers(g_KeySlots[n].keyCode, *arrived)) continue;
        answering |= static_cast<uint8_t>(1u << n);
        keys += (keys.empty() ? "" : " and ") + std::string(keyNames[static_cast<size_t>(n)]) + " key";
    }
    if (answering == 0) return;

    m_flashingSlots = answering;
    // Modifiers alone arrive with their release; a key with its press.
    m_flashKey = release ? 0 : msg.vk;
    m_host.StartFlashTimer(kFlashMilliseconds);
    m_host.Invalidate();
    for (int n = 0; n < kKeyCount; ++n) {
        if ((answering & (1u << n)) != 0) {
            m_host.AnnounceFlash(n, keys + ": " + g_KeySlots[n].strLabel);
            break;  // one announcement names every box that answered
        }
    }
}

void CVelorinDlgCore::OnFlashTimer()
{
    if (m_flashKey != 0) return;  // still held: its release starts the moment
    EndFlash();
}

void CVelorinDlgCore::EndFlash()
{
    m_flashKey = 0;
    if (m_flashingSlots == 0) return;
    m_flashingSlots = 0;
    m_host.Invalidate();
}

void CVelorinDlgCore::OnWindowActiveChanged(bool active)
{
    // Keys held now go up in another window: neither they nor a flash wait for it.
    m_arriving.Reset();
    if (!active) EndFlash();
}

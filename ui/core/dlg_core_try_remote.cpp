// Trying the remote: with no key box selected, a person presses each key of
// the remote (or types on the keyboard) and the box that holds the arriving
// combination flashes, which shows what the remote stores without opening
// its keystroke interface.
#include "velorin_dlg_core.h"

#include <array>

namespace {

// Combinations the window acts on itself when no box is selected: Enter and
// Esc close it, Shift+F10 opens its menu. They keep doing only that.
constexpr std::array<KeyCode, 3> kWindowsOwnCombinations{{
    {0x00, 0x28},  // Enter
    {0x00, 0x29},  // Esc
    {KC_SHIFT, 0x43},  // Shift+F10
}};

// Where each key box stands in the window, in slot order, for a screen reader.
constexpr std::array<const char *, kKeyCount> kBoxPlaces{
    "right middle box", "right top box", "left middle box", "left top box", "right bottom box", "left bottom box",
};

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
    const std::optional<KeyCode> arrived = m_arriving.Feed(msg);
    if (!arrived || IsWindowsOwn(*arrived)) return;
    // The boxes are drawn only while a remote's picture is shown.
    if (m_nDisplayState != DISPLAY_PX10 && m_nDisplayState != DISPLAY_PX20) return;

    uint8_t answering = 0;
    std::string places;
    for (int n = 0; n < kKeyCount; ++n) {
        if (!Answers(g_KeySlots[n].keyCode, *arrived)) continue;
        answering |= static_cast<uint8_t>(1u << n);
        places += (places.empty() ? "" : ", ") + std::string(kBoxPlaces[static_cast<size_t>(n)]);
    }
    if (answering == 0) return;

    m_flashingSlots = answering;
    m_host.StartFlashTimer(kFlashMilliseconds);
    m_host.Invalidate();
    for (int n = 0; n < kKeyCount; ++n) {
        if ((answering & (1u << n)) != 0) {
            m_host.AnnounceFlash(n, g_KeySlots[n].strLabel + ": " + places);
            break;  // one announcement names every box that answered
        }
    }
}

void CVelorinDlgCore::OnFlashTimer()
{
    EndFlash();
}

void CVelorinDlgCore::EndFlash()
{
    if (m_flashingSlots == 0) return;
    m_flashingSlots = 0;
    m_host.Invalidate();
}

void CVelorinDlgCore::OnWindowActiveChanged(bool)
{
    m_arriving.Reset();
}

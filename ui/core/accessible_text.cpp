/*
 * Puts the window's regions into words for a screen reader and reports changes to the host. A
 * key's name is rebuilt from its slot's label and the display state, a button's from its caption
 * alone. The refresh compares names and focus with those last noted, so repeating it without a
 * change reports nothing.
 */
#include "accessible_text.h"

#include "res/ui_text.h"
#include "velorin_dlg_core.h"

namespace {

// What each key shows on the picture of each model, in slot order (the order
// of the keys in the remote's data).
constexpr std::array<const char *, 6> kPx10Keys{"Down", "Forward", "Back", "Up", "Play", "Pause"};
constexpr std::array<const char *, 6> kPx20Keys{"Minus", "Play/Pause", "Stop", "Plus", "Forward", "Back"};

}  // namespace

const char kWindowAccessibleDescription[] = QT_TRANSLATE_NOOP(
    "AccessibleText",
    "Tab moves between the six keys and the three buttons. On a key, type the combination it is to send; "
    "the Menu key or Shift+F10 chooses one from a list. Space or Enter runs a button.");

std::string ButtonText(int region)
{
    switch (region) {
    case SLOT_DEFAULTS:
        return UiText("CVelorinDlg", "Restore Defaults");  // the caption on its picture
    case SLOT_LOAD:
        return UiText("CVelorinDlg", "Load from Remote");  // the caption on its picture
    case SLOT_SAVE:
        return UiText("CVelorinDlg", "Save to Remote");  // the caption on its picture
    default:
        return {};
    }
}

std::string KeyFunctionName(int slot, int displayState)
{
    if (slot < 0 || slot >= 6) return {};
    if (displayState == DISPLAY_PX10) return kPx10Keys[slot];
    if (displayState == DISPLAY_PX20) return kPx20Keys[slot];
    return {};
}

std::string RegionAccessibleName(int region, int displayState, const std::array<KeySlot, kSlotCount> &slots)
{
    if (region < 0 || region >= kSlotCount) return {};
    if (region >= SLOT_DEFAULTS) return ButtonText(region);
    std::string name = "Key " + std::to_string(region + 1);
    const std::string function = KeyFunctionName(region, displayState);
    // With no remote the function is empty and its comma goes too: region 1 labelled F5 reads "Key
    // 2, Play/Pause: F5" on a PX-20 but "Key 2: F5" without one.
    if (!function.empty()) name += ", " + function;
    const std::string &label = slots[region].strLabel;
    name += ": " + (label.empty() ? std::string("empty") : label);
    return name;
}

void CVelorinDlgCore::NoteAccessibleChanges()
{
    const int focus = FocusedRegion();
    for (int region = 0; region < kSlotCount; ++region) {
        std::string name = RegionAccessibleName(region, m_nDisplayState, g_KeySlots);
        if (m_names.known && name == m_names.names[region]) continue;
        m_names.names[region] = std::move(name);
        // The first pass only fills the names: known stays false until the loop ends, so none is
        // reported as changed.
        if (m_names.known) m_host.OnRegionNameChanged(region);
    }
    m_names.known = true;
    if (focus != m_nFocusAnnounced) {
        // Stored before the call, so a refresh started from the host's handler does not announce
        // the same focus again.
        m_nFocusAnnounced = focus;
        m_host.OnRegionFocusChanged(focus);
    }
}

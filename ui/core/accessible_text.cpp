#include "accessible_text.h"

#include "res/ui_text.h"
#include "velorin_dlg_core.h"

#include <vector>

namespace {

// What each key shows on the picture of each model, in slot order (the order
// of the keys in the remote's data), as the profiles name them too.
constexpr std::array<const char *, 6> kPx10Keys{
    QT_TRANSLATE_NOOP("RemoteKey", "Down"), QT_TRANSLATE_NOOP("RemoteKey", "Forward"),
    QT_TRANSLATE_NOOP("RemoteKey", "Back"), QT_TRANSLATE_NOOP("RemoteKey", "Up"),
    QT_TRANSLATE_NOOP("RemoteKey", "Play"), QT_TRANSLATE_NOOP("RemoteKey", "Pause")};
constexpr std::array<const char *, 6> kPx20Keys{
    QT_TRANSLATE_NOOP("RemoteKey", "Minus"),   QT_TRANSLATE_NOOP("RemoteKey", "Play/Pause"),
    QT_TRANSLATE_NOOP("RemoteKey", "Stop"),    QT_TRANSLATE_NOOP("RemoteKey", "Plus"),
    QT_TRANSLATE_NOOP("RemoteKey", "Forward"), QT_TRANSLATE_NOOP("RemoteKey", "Back")};

// A box's name: %1 its number, %2 what the key shows, %3 its combination.
const char kBoxName[] = QT_TRANSLATE_NOOP("AccessibleText", "Key %1, %2: %3");
// The same with no model shown.
const char kBoxNameNoFunction[] = QT_TRANSLATE_NOOP("AccessibleText", "Key %1: %2");
const char kEmptyBox[] = QT_TRANSLATE_NOOP("AccessibleText", "empty");

std::string Text(const char *source, const std::vector<std::string> &arguments)
{
    return FillPlaceholders(UiText("AccessibleText", source), arguments);
}

}  // namespace

const char kPressActionName[] = QT_TRANSLATE_NOOP("AccessibleText", "Press");
const char kArrivingKey[] = QT_TRANSLATE_NOOP("AccessibleText", "%1 key");
const char kArrivingKeys[] = QT_TRANSLATE_NOOP("AccessibleText", "%1 and %2");
const char kArrivingAnnouncement[] = QT_TRANSLATE_NOOP("AccessibleText", "%1: %2");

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

std::string RemoteKeyName(const std::string &name)
{
    return UiText("RemoteKey", name.c_str());
}

std::string LabelText(const std::string &label)
{
    // "Unknown" and the window's other fixed labels, else a combination.
    const char *fixed = UiText("CVelorinDlg", label.c_str());
    if (label != fixed) return fixed;
    return UiCombination(label);
}

std::string RegionAccessibleName(int region, int displayState, const std::array<KeySlot, kSlotCount> &slots)
{
    if (region < 0 || region >= kSlotCount) return {};
    if (region >= SLOT_DEFAULTS) return ButtonText(region);
    const std::string number = std::to_string(region + 1);
    const std::string function = KeyFunctionName(region, displayState);
    const std::string &label = slots[region].strLabel;
    const std::string combination = label.empty() ? Text(kEmptyBox, {}) : LabelText(label);
    if (function.empty()) return Text(kBoxNameNoFunction, {number, combination});
    return Text(kBoxName, {number, RemoteKeyName(function), combination});
}

std::string ArrivingAnnouncement(const std::vector<std::string> &keyNames, const std::string &label)
{
    std::string keys;
    for (const std::string &name : keyNames) {
        const std::string key = Text(kArrivingKey, {RemoteKeyName(name)});
        keys = keys.empty() ? key : Text(kArrivingKeys, {keys, key});
    }
    return Text(kArrivingAnnouncement, {keys, LabelText(label)});
}

void CVelorinDlgCore::NoteAccessibleChanges()
{
    const int focus = FocusedRegion();
    for (int region = 0; region < kSlotCount; ++region) {
        std::string name = RegionAccessibleName(region, m_nDisplayState, g_KeySlots);
        if (m_names.known && name == m_names.names[region]) continue;
        m_names.names[region] = std::move(name);
        if (m_names.known) m_host.OnRegionNameChanged(region);
    }
    m_names.known = true;
    if (focus != m_nFocusAnnounced) {
        m_nFocusAnnounced = focus;
        m_host.OnRegionFocusChanged(focus);
    }
}

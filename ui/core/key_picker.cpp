/*
 * Turns ticked modifiers and a chosen table key into an ACCEL, its label and its KeyCode, and
 * turns a stored KeyCode back into picker choices. PickedAccel alone decides the conversion;
 * PickedText and PickedKeyCode both start from its result, so label and code describe the same
 * combination. ApplyPickedCombination puts that ACCEL into the capture state and has
 * StoreCombination record it. The other functions decide where the box menu is offered and which
 * keys open it.
 */
#include "key_picker.h"

#include "res/ui_text.h"  // QT_TRANSLATE_NOOP: shown translated by the front ends

#include "key_helper.h"
#include "key_slots.h"
#include "key_table.h"
#include "velorin_dlg_core.h"
#include "virtual_keys.h"

#include <algorithm>
#include <cctype>

const char kChooseKeyMenuText[] = QT_TRANSLATE_NOOP("KeyPicker", "Choose key\u2026");
const char kPickerTitle[] = QT_TRANSLATE_NOOP("KeyPicker", "Choose Key");
const char kPickerSearchLabel[] = QT_TRANSLATE_NOOP("KeyPicker", "Search:");

namespace {

std::string Lower(std::string_view text)
{
    std::string out(text);
    // tolower is undefined for negative values other than EOF, and bytes above 127 are negative
    // where char is signed, hence the cast.
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

uint8_t ModifierFlagOfKey(uint16_t vk)
{
    switch (vk) {
    case vk::Control:
        return FCONTROL;
    case vk::Shift:
        return FSHIFT;
    case vk::Menu:
        return FALT;
    default:
        return 0;
    }
}

}  // namespace

const std::vector<PickerKey> &PickerKeys()
{
    static const std::vector<PickerKey> keys = [] {
        std::vector<PickerKey> out;
        for (const KeyTableEntry &row : KeyTable()) {
            // Compares text, not pointers. The first row with a name wins, so a later row sharing
            // it never supplies the virtual-key code.
            const bool seen = std::any_of(out.begin(), out.end(),
                                          [&](const PickerKey &k) { return std::string_view(k.name) == row.name; });
            if (!seen) out.push_back({row.name, row.vk});
        }
        return out;
    }();
    return keys;
}

std::vector<PickerKey> FilterPickerKeys(std::string_view search)
{
    // A blank search leaves an empty needle, which find matches at position 0 of every name.
    const std::string needle = Lower(Trimmed(search));
    std::vector<PickerKey> out;
    for (const PickerKey &key : PickerKeys()) {
        if (Lower(key.name).find(needle) != std::string::npos) out.push_back(key);
    }
    return out;
}

ACCEL PickedAccel(const PickedCombination &picked)
{
    ACCEL accel{};
    if (picked.ctrl) accel.fVirt |= FCONTROL;
    if (picked.shift) accel.fVirt |= FSHIFT;
    if (picked.alt) accel.fVirt |= FALT;
    // Without a key FVIRTKEY stays clear: Ctrl and Shift alone give FCONTROL | FSHIFT with key 0.
    if (picked.vk == 0) return accel;
    // A modifier picked as the key is held, not pressed as a key: typing
    // records it as its flag.
    if (const uint8_t flag = ModifierFlagOfKey(picked.vk); flag != 0) {
        accel.fVirt |= flag;
        return accel;
    }
    accel.fVirt |= FVIRTKEY;
    accel.key = picked.vk;
    return accel;
}

std::string PickedText(const PickedCombination &picked)
{
    const ACCEL accel = PickedAccel(picked);
    std::string text;
    CKeyHelper(&accel).BuildComboText(text);
    return text;
}

KeyCode PickedKeyCode(const PickedCombination &picked)
{
    return AccelToKeyCode(PickedAccel(picked));
}

PickedCombination PickedFromKeyCode(KeyCode code)
{
    PickedCombination picked;
    picked.ctrl = (code.mods & KC_CTRL) != 0;
    picked.shift = (code.mods & KC_SHIFT) != 0;
    picked.alt = (code.mods & KC_ALT) != 0;
    // The usage takes precedence: Windows plus a key in the table comes back as that key, without
    // the Windows bit.
    if (const auto row = FindKeyByUsage(code.usage))
        picked.vk = KeyTable()[*row].vk;
    else if ((code.mods & KC_WIN) != 0)
        picked.vk = static_cast<uint16_t>(vk::LWin);
    return picked;
}

bool IsPickable(const PickedCombination &picked)
{
    return picked.ctrl || picked.shift || picked.alt || picked.vk != 0;
}

bool OffersChooseKey(int region, int displayState)
{
    return region >= 0 && region < SLOT_DEFAULTS && displayState != DISPLAY_NO_DEVICE;
}

int BoxMenuRegionAt(POINT point, int displayState)
{
    const int hit = HitTestSlot(point);
    return OffersChooseKey(hit, displayState) ? hit : -1;
}

bool IsBoxMenuKey(uint32_t vk, uint8_t modifierFlags)
{
    if (vk == vk::Apps) return true;
    // The mask ignores other flag bits, while Ctrl+Shift+F10 still fails because FCONTROL remains
    // beside FSHIFT.
    return vk == vk::F10 && (modifierFlags & (FSHIFT | FCONTROL | FALT)) == FSHIFT;
}

void CVelorinDlgCore::ApplyPickedCombination(int slot, const PickedCombination &picked)
{
    if (slot < 0 || slot >= SLOT_DEFAULTS) return;
    // StoreCombination takes no slot, so the box must be selected before it runs.
    FocusRegion(slot);
    // Left as typing leaves a completed combination: latched, so the releases
    // that follow (the dialog's OK key, say) keep it and a fresh press starts anew.
    m_accel = PickedAccel(picked);
    m_bLatched = true;
    // Ends the passing on of releases that a box menu key may have started.
    m_bSkipReleases = false;
    StoreCombination();
}

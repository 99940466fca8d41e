#include "key_code.h"

#include "key_table.h"
#include "virtual_keys.h"

KeyCode AccelToKeyCode(const ACCEL &accel)
{
    KeyCode code;
    // Ctrl+Break arrives as the Cancel key; its modifiers are not recorded.
    if (accel.key != vk::Cancel) {
        if (accel.fVirt & FCONTROL) {
            code.mods |= KC_CTRL;
        }
        if (accel.fVirt & FSHIFT) {
            code.mods |= KC_SHIFT;
        }
        if (accel.fVirt & FALT) {
            code.mods |= KC_ALT;
        }
    }
    if (accel.key == 0) {
        return code;
    }

    if (accel.fVirt & FVIRTKEY) {
        const std::optional<int> row = FindKeyByVk(accel.key);
        if (!row) {
            return code;
        }
        const KeyTableEntry &entry = KeyTable()[static_cast<size_t>(*row)];
        // The remote records a Windows key as a modifier bit, never as a usage.
        if (entry.vk == vk::LWin || entry.vk == vk::RWin) {
            code.mods |= KC_WIN;
            return code;
        }
        code.usage = entry.usage;
        return code;
    }

    // A character code: looked up as if it were a virtual-key code.
    if (accel.key == kCharEscape) {
        return code;
    }
    const std::optional<int> row = FindKeyByVk(accel.key);
    if (row) {
        code.usage = KeyTable()[static_cast<size_t>(*row)].usage;
    }
    return code;
}

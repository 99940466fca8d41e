#include "key_helper.h"

#include "key_table.h"
#include "virtual_keys.h"

namespace {

// A character code is one ANSI byte. The labels are shown through Qt, which reads
// std::string as UTF-8, so a byte of 0x80 or above is stored as the Latin-1
// character of that value encoded in UTF-8 (two bytes); below 0x80 the byte is
// itself. A zero byte would cut the text short wherever it is read as a C
// string, so it adds nothing.
void AppendCharacter(std::string &text, uint8_t byte)
{
    if (byte == 0) {
        return;
    }
    if (byte < 0x80) {
        text.push_back(static_cast<char>(byte));
        return;
    }
    text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
    text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
}

}  // namespace

void CKeyHelper::BuildComboText(std::string &text) const
{
    text.clear();
    if (m_pAccel == nullptr) {
        return;
    }
    const ACCEL &accel = *m_pAccel;

    // Ctrl+Break arrives as the Cancel key; it is shown without modifiers.
    if (accel.key != vk::Cancel) {
        if (accel.fVirt & FCONTROL) {
            AppendKeyName(text, vk::Control, false);
        }
        if (accel.fVirt & FSHIFT) {
            AppendKeyName(text, vk::Shift, false);
        }
        if (accel.fVirt & FALT) {
            AppendKeyName(text, vk::Menu, false);
        }
    }

    if (accel.key != 0) {
        if (accel.fVirt & FVIRTKEY) {
            AppendKeyName(text, accel.key, true);
        } else if (accel.key != kCharEscape) {
            AppendCharacter(text, static_cast<uint8_t>(accel.key & 0xFF));
        }
    } else if (!text.empty()) {
        // Modifiers alone: drop the "+" after the last one.
        text.pop_back();
    }
}

void CKeyHelper::AppendKeyName(std::string &text, unsigned int vk, bool bLast) const
{
    const std::optional<int> row = FindKeyByVk(vk);
    if (!row) {
        return;
    }
    const char *name = KeyTable()[static_cast<size_t>(*row)].name;
    if (name == nullptr || name[0] == '\0') {
        return;
    }
    text += name;
    if (!bLast) {
        text += '+';
    }
}

/*
 * Compiles keymap text through one xkb context held for the object's life and keeps the latest
 * result, which digit lookups then read by key name.
 */
#include "xkb_keymap_names.h"

#include <xkbcommon/xkbcommon.h>

#include <cstring>
#include <string>

XkbKeymapNames::XkbKeymapNames() : m_context(xkb_context_new(XKB_CONTEXT_NO_FLAGS))
{}

XkbKeymapNames::~XkbKeymapNames()
{
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
}

bool XkbKeymapNames::SetKeymap(std::string_view text)
{
    // Unref does nothing on null, so the first call needs no check.
    xkb_keymap_unref(m_keymap);
    m_keymap = nullptr;
    if (!m_context) return false;
    // Cuts at the first NUL, or takes everything when find gives npos, because the parser needs a
    // terminated string.
    const std::string terminated(text.substr(0, text.find('\0')));
    m_keymap = xkb_keymap_new_from_string(m_context, terminated.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                          XKB_KEYMAP_COMPILE_NO_FLAGS);
    return m_keymap != nullptr;
}

std::optional<uint32_t> XkbKeymapNames::DigitRowVirtualKey(uint32_t keycode) const
{
    if (!m_keymap) return std::nullopt;
    const char *name = xkb_keymap_key_get_name(m_keymap, keycode);
    // AE01 .. AE09 are the 1 to 9 keys, AE10 the 0 key.
    if (!name || std::strlen(name) != 4 || std::strncmp(name, "AE", 2) != 0) return std::nullopt;
    const int position = (name[2] - '0') * 10 + (name[3] - '0');
    if (name[2] < '0' || name[2] > '9' || name[3] < '0' || name[3] > '9' || position < 1 || position > 10)
        return std::nullopt;
    // AE07 gives position 7 and so '7'; AE10 gives 10 and so '0'.
    return position == 10 ? uint32_t{'0'} : uint32_t{'0'} + static_cast<uint32_t>(position);
}

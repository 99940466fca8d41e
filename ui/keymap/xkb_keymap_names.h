// The keymap a Wayland compositor sends with the keyboard, asked which key a
// keycode is. A standard keymap names the main row's digit keys AE01 to AE10;
// a virtual keyboard that brings its own keymap (on-screen keyboards, remote
// desktops, wtype) gives its keycodes other names and meanings, so its keys
// are read by their key symbol alone.
#ifndef VELORIN_XKB_KEYMAP_NAMES_H
#define VELORIN_XKB_KEYMAP_NAMES_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

struct xkb_context;
struct xkb_keymap;

class XkbKeymapNames {
public:
    XkbKeymapNames();
    ~XkbKeymapNames();
    XkbKeymapNames(const XkbKeymapNames &) = delete;
    XkbKeymapNames &operator=(const XkbKeymapNames &) = delete;

    // Replaces the keymap with one in XKB's text format; false (and no keymap
    // kept) when it does not compile.
    bool SetKeymap(std::string_view text);
    bool HasKeymap() const { return m_keymap != nullptr; }

    // The digit key's virtual key ('1' .. '9', '0') when the keycode is one of
    // the main row's digit keys in this keymap; nothing otherwise, and nothing
    // without a keymap.
    std::optional<uint32_t> DigitRowVirtualKey(uint32_t keycode) const;

private:
    xkb_context *m_context;
    xkb_keymap *m_keymap = nullptr;
};

#endif

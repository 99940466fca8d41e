// Follows the keymap of the Wayland seat's keyboard. The compositor sends the
// keymap of whichever keyboard typed last (a real one, or a virtual keyboard
// with a keymap of its own) before that keyboard's keys, so the keymap held
// here is the one the next key event was made with.
#ifndef VELORIN_WAYLAND_KEYMAP_WATCH_H
#define VELORIN_WAYLAND_KEYMAP_WATCH_H

#include "xkb_keymap_names.h"

#include <memory>

class WaylandKeymapWatch {
public:
    // Nothing (nullptr) when Qt is not running on Wayland.
    static std::unique_ptr<WaylandKeymapWatch> Start();
    ~WaylandKeymapWatch();
    WaylandKeymapWatch(const WaylandKeymapWatch &) = delete;
    WaylandKeymapWatch &operator=(const WaylandKeymapWatch &) = delete;

    const XkbKeymapNames &Keymap() const { return m_names; }

private:
    explicit WaylandKeymapWatch(struct wl_keyboard *keyboard);
    static void OnKeymap(void *data, struct wl_keyboard *, uint32_t format, int fd, uint32_t size);

    struct wl_keyboard *m_keyboard;
    XkbKeymapNames m_names;
};

#endif

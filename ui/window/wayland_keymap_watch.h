// Follows the keymap of the Wayland seat's keyboard. The compositor sends the
// keymap of whichever keyboard typed last (a real one, or a virtual keyboard
// with a keymap of its own) before that keyboard's keys, so the keymap held
// here is the one the next key event was made with.
#ifndef VELORIN_WAYLAND_KEYMAP_WATCH_H
#define VELORIN_WAYLAND_KEYMAP_WATCH_H

#include "xkb_keymap_names.h"

#include <cstdint>
#include <memory>

struct wl_keyboard;
struct wl_seat;

class WaylandKeymapWatch {
public:
    // Nothing (nullptr) when Qt is not running on Wayland.
    static std::unique_ptr<WaylandKeymapWatch> Start();
    ~WaylandKeymapWatch();
    WaylandKeymapWatch(const WaylandKeymapWatch &) = delete;
    WaylandKeymapWatch &operator=(const WaylandKeymapWatch &) = delete;

    const XkbKeymapNames &Keymap() const { return m_names; }

private:
    explicit WaylandKeymapWatch(wl_seat *seat);
    static void OnCapabilities(void *data, wl_seat *seat, uint32_t capabilities);
    static void OnKeymap(void *data, wl_keyboard *keyboard, uint32_t format, int fd, uint32_t size);
    void ReleaseKeyboard();

    wl_seat *m_seat;
    wl_keyboard *m_keyboard = nullptr;
    XkbKeymapNames m_names;
};

#endif

#include "wayland_keymap_watch.h"

#include "wayland_global.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <sys/mman.h>
#include <unistd.h>

#include <string_view>

namespace {

// Version 5 has wl_keyboard.release and the repeat information.
constexpr uint32_t kSeatVersion = 5;

}  // namespace

std::unique_ptr<WaylandKeymapWatch> WaylandKeymapWatch::Start()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return nullptr;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto *display = native ? static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display")) : nullptr;
    if (!display) return nullptr;
    // A seat object of our own for the seat Qt uses (the first): a keyboard
    // may only be asked for once the seat says it has one.
    auto *seat = reinterpret_cast<wl_seat *>(BindWaylandGlobal(display, &wl_seat_interface, kSeatVersion));
    if (!seat) return nullptr;
    return std::unique_ptr<WaylandKeymapWatch>(new WaylandKeymapWatch(seat));
}

WaylandKeymapWatch::WaylandKeymapWatch(wl_seat *seat) : m_seat(seat)
{
    static const wl_seat_listener listener = {
        OnCapabilities,
        [](void *, wl_seat *, const char *) {},
    };
    wl_seat_add_listener(m_seat, &listener, this);
}

WaylandKeymapWatch::~WaylandKeymapWatch()
{
    ReleaseKeyboard();
    if (wl_seat_get_version(m_seat) >= WL_SEAT_RELEASE_SINCE_VERSION)
        wl_seat_release(m_seat);
    else
        wl_seat_destroy(m_seat);
}

void WaylandKeymapWatch::ReleaseKeyboard()
{
    if (!m_keyboard) return;
    if (wl_keyboard_get_version(m_keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
        wl_keyboard_release(m_keyboard);
    else
        wl_keyboard_destroy(m_keyboard);
    m_keyboard = nullptr;
}

void WaylandKeymapWatch::OnCapabilities(void *data, wl_seat *seat, uint32_t capabilities)
{
    auto *self = static_cast<WaylandKeymapWatch *>(data);
    const bool hasKeyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    if (hasKeyboard && !self->m_keyboard) {
        // Dispatched by Qt in order with its own keyboard's events: a new
        // keymap arrives here before the keys typed with it reach Qt.
        static const wl_keyboard_listener keyboardListener = {
            OnKeymap,
            [](void *, wl_keyboard *, uint32_t, wl_surface *, wl_array *) {},
            [](void *, wl_keyboard *, uint32_t, wl_surface *) {},
            [](void *, wl_keyboard *, uint32_t, uint32_t, uint32_t, uint32_t) {},
            [](void *, wl_keyboard *, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {},
            [](void *, wl_keyboard *, int32_t, int32_t) {},
        };
        self->m_keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(self->m_keyboard, &keyboardListener, self);
    } else if (!hasKeyboard && self->m_keyboard) {
        self->ReleaseKeyboard();
        self->m_names.SetKeymap({});
    }
}

void WaylandKeymapWatch::OnKeymap(void *data, wl_keyboard *, uint32_t format, int fd, uint32_t size)
{
    auto *self = static_cast<WaylandKeymapWatch *>(data);
    // A keymap that cannot be read leaves none: keys are then read by key symbol.
    self->m_names.SetKeymap({});
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
        void *text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (text != MAP_FAILED) {
            self->m_names.SetKeymap(std::string_view(static_cast<const char *>(text), size));
            munmap(text, size);
        }
    }
    close(fd);
}

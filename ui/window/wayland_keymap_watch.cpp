#include "wayland_keymap_watch.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <sys/mman.h>
#include <unistd.h>

#include <string_view>

std::unique_ptr<WaylandKeymapWatch> WaylandKeymapWatch::Start()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return nullptr;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto *seat = native ? static_cast<wl_seat *>(native->nativeResourceForIntegration("wl_seat")) : nullptr;
    if (!seat) return nullptr;
    // A keyboard object of our own on Qt's seat and queue: Qt dispatches its
    // events in order with its own keyboard's, the keymap before the keys.
    wl_keyboard *keyboard = wl_seat_get_keyboard(seat);
    if (!keyboard) return nullptr;
    return std::unique_ptr<WaylandKeymapWatch>(new WaylandKeymapWatch(keyboard));
}

WaylandKeymapWatch::WaylandKeymapWatch(wl_keyboard *keyboard) : m_keyboard(keyboard)
{
    static const wl_keyboard_listener listener = {
        OnKeymap,
        [](void *, wl_keyboard *, uint32_t, wl_surface *, wl_array *) {},
        [](void *, wl_keyboard *, uint32_t, wl_surface *) {},
        [](void *, wl_keyboard *, uint32_t, uint32_t, uint32_t, uint32_t) {},
        [](void *, wl_keyboard *, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {},
        [](void *, wl_keyboard *, int32_t, int32_t) {},
    };
    wl_keyboard_add_listener(m_keyboard, &listener, this);
}

WaylandKeymapWatch::~WaylandKeymapWatch()
{
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy *>(m_keyboard)) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
        wl_keyboard_release(m_keyboard);
    else
        wl_keyboard_destroy(m_keyboard);
}

void WaylandKeymapWatch::OnKeymap(void *data, wl_keyboard *, uint32_t format, int fd, uint32_t size)
{
    auto *self = static_cast<WaylandKeymapWatch *>(data);
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
        void *text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (text != MAP_FAILED) {
            self->m_names.SetKeymap(std::string_view(static_cast<const char *>(text), size));
            munmap(text, size);
        } else {
            self->m_names.SetKeymap({});  // unknown keymap: keys are read by key symbol
        }
    } else {
        self->m_names.SetKeymap({});
    }
    close(fd);
}

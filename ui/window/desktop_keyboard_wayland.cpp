// Wayland: a client cannot grab the keyboard, but it can ask the compositor to
// hold back its own shortcuts while one of its surfaces has the keyboard focus
// (the keyboard-shortcuts-inhibit protocol; sway and KWin grant it, GNOME asks
// the user first). Qt does not speak it, so it is spoken here over Qt's own
// connection, surface and seat.
#include "desktop_keyboard.h"

#include "keyboard-shortcuts-inhibit-unstable-v1-client-protocol.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <cstring>

namespace {

QString MissingProtocolHint()
{
    return QObject::tr("This desktop does not let programs hold back its shortcuts: combinations it uses itself "
                       "(such as Alt+Tab, Super with a key, or Ctrl+Alt with an arrow) may act instead of being "
                       "recorded.");
}

// Finds the compositor's inhibit manager once, on a queue of our own so that
// Qt's events are neither dispatched nor held up here.
zwp_keyboard_shortcuts_inhibit_manager_v1 *BindInhibitManager(wl_display *display)
{
    struct Found {
        uint32_t name = 0;
    } found;
    static const wl_registry_listener listener = {
        [](void *data, wl_registry *, uint32_t name, const char *interface, uint32_t) {
            if (std::strcmp(interface, zwp_keyboard_shortcuts_inhibit_manager_v1_interface.name) == 0)
                static_cast<Found *>(data)->name = name;
        },
        [](void *, wl_registry *, uint32_t) {},
    };
    wl_event_queue *queue = wl_display_create_queue(display);
    auto *wrapper = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapper), queue);
    wl_registry *registry = wl_display_get_registry(wrapper);
    wl_registry_add_listener(registry, &listener, &found);
    wl_display_roundtrip_queue(display, queue);
    zwp_keyboard_shortcuts_inhibit_manager_v1 *manager = nullptr;
    if (found.name != 0) {
        manager = static_cast<zwp_keyboard_shortcuts_inhibit_manager_v1 *>(
            wl_registry_bind(registry, found.name, &zwp_keyboard_shortcuts_inhibit_manager_v1_interface, 1));
        // Its inhibitors' events are then dispatched by Qt with everything else.
        wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(manager), nullptr);
    }
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(wrapper);
    wl_event_queue_destroy(queue);
    return manager;
}

class WaylandShortcutsInhibit : public DesktopKeyboard {
public:
    WaylandShortcutsInhibit(QWidget *window, QPlatformNativeInterface *native, wl_display *display, Report report)
        : m_window(window), m_native(native), m_display(display), m_report(std::move(report)),
          m_manager(BindInhibitManager(display))
    {}
    ~WaylandShortcutsInhibit() override
    {
        Release();
        if (m_manager) zwp_keyboard_shortcuts_inhibit_manager_v1_destroy(m_manager);
        wl_display_flush(m_display);
    }

    void Take() override
    {
        if (m_inhibitor) return;
        if (!m_manager) {
            if (!m_hintShown) m_report(MissingProtocolHint());
            m_hintShown = true;
            return;
        }
        QWindow *window = m_window->windowHandle();
        auto *surface =
            window ? static_cast<wl_surface *>(m_native->nativeResourceForWindow("surface", window)) : nullptr;
        auto *seat = static_cast<wl_seat *>(m_native->nativeResourceForIntegration("wl_seat"));
        if (!surface || !seat) return;
        m_inhibitor = zwp_keyboard_shortcuts_inhibit_manager_v1_inhibit_shortcuts(m_manager, surface, seat);
        static const zwp_keyboard_shortcuts_inhibitor_v1_listener listener = {
            [](void *data, zwp_keyboard_shortcuts_inhibitor_v1 *) {
                static_cast<WaylandShortcutsInhibit *>(data)->m_active = true;
            },
            [](void *data, zwp_keyboard_shortcuts_inhibitor_v1 *) {
                static_cast<WaylandShortcutsInhibit *>(data)->m_active = false;
            },
        };
        zwp_keyboard_shortcuts_inhibitor_v1_add_listener(m_inhibitor, &listener, this);
        wl_display_flush(m_display);
    }

    void Release() override
    {
        m_active = false;
        if (!m_inhibitor) return;
        zwp_keyboard_shortcuts_inhibitor_v1_destroy(m_inhibitor);
        m_inhibitor = nullptr;
        wl_display_flush(m_display);
    }

    bool IsTaken() const override { return m_active; }

private:
    QWidget *m_window;
    QPlatformNativeInterface *m_native;
    wl_display *m_display;
    Report m_report;
    zwp_keyboard_shortcuts_inhibit_manager_v1 *m_manager;
    zwp_keyboard_shortcuts_inhibitor_v1 *m_inhibitor = nullptr;
    bool m_active = false;  // the compositor said it holds its shortcuts back
    bool m_hintShown = false;
};

}  // namespace

std::unique_ptr<DesktopKeyboard> MakeWaylandShortcutsInhibit(QWidget *window, DesktopKeyboard::Report report)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto *display = native ? static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display")) : nullptr;
    if (!display) return nullptr;
    return std::make_unique<WaylandShortcutsInhibit>(window, native, display, std::move(report));
}

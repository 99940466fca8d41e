// Wayland: a client cannot grab the keyboard, but it can ask the compositor to
// hold back its own shortcuts while one of its surfaces has the keyboard focus
// (the keyboard-shortcuts-inhibit protocol; sway and KWin grant it, GNOME asks
// the user first). Qt does not speak it, so it is spoken here over Qt's own
// connection, surface and seat.
#include "desktop_keyboard.h"

#include "keyboard-shortcuts-inhibit-unstable-v1-client-protocol.h"
#include "wayland_global.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

namespace {

QString MissingProtocolHint()
{
    return QCoreApplication::translate(
        "DesktopKeyboard", "This desktop does not let programs hold back its shortcuts: combinations it uses itself "
                           "(such as Alt+Tab, Super with a key, or Ctrl+Alt with an arrow) may act instead of being "
                           "recorded.");
}

// The manager is kept for the object's whole life, an inhibitor only from Take to Release. The
// compositor's answers arrive through a raw pointer to this object, so the inhibitor must be
// destroyed before the object is.
class WaylandShortcutsInhibit : public DesktopKeyboard {
public:
    WaylandShortcutsInhibit(QWidget *window, QPlatformNativeInterface *native, wl_display *display, Report report)
        : m_window(window), m_native(native), m_display(display), m_report(std::move(report)),
          m_manager(reinterpret_cast<zwp_keyboard_shortcuts_inhibit_manager_v1 *>(
              BindWaylandGlobal(display, &zwp_keyboard_shortcuts_inhibit_manager_v1_interface, 1)))
    {}
    ~WaylandShortcutsInhibit() override
    {
        // The inhibitor goes before the manager that made it. Release flushes only its own
        // request, so the manager's needs the flush below.
        Release();
        if (m_manager) zwp_keyboard_shortcuts_inhibit_manager_v1_destroy(m_manager);
        wl_display_flush(m_display);
    }

    void Take() override
    {
        // The protocol treats a second inhibitor for the same surface and seat as an error, so a
        // repeated call must stop here.
        if (m_inhibitor) return;
        if (!m_manager) {
            // The hint is given once in the object's life; Release does not reset the flag, so
            // later recordings do not repeat it.
            if (!m_hintShown) m_report(MissingProtocolHint());
            m_hintShown = true;
            return;
        }
        QWindow *window = m_window->windowHandle();
        auto *surface =
            window ? static_cast<wl_surface *>(m_native->nativeResourceForWindow("surface", window)) : nullptr;
        auto *seat = static_cast<wl_seat *>(m_native->nativeResourceForIntegration("wl_seat"));
        // A widget has no window handle until its native window is created. Nothing is stored in
        // that case, so a later Take tries again.
        if (!surface || !seat) return;
        m_inhibitor = zwp_keyboard_shortcuts_inhibit_manager_v1_inhibit_shortcuts(m_manager, surface, seat);
        // Static because libwayland keeps the pointer to the listener rather than a copy. The
        // entries follow the protocol's event order: active, then inactive.
        static const zwp_keyboard_shortcuts_inhibitor_v1_listener listener = {
            [](void *data, zwp_keyboard_shortcuts_inhibitor_v1 *) {
                static_cast<WaylandShortcutsInhibit *>(data)->m_active = true;
            },
            [](void *data, zwp_keyboard_shortcuts_inhibitor_v1 *) {
                static_cast<WaylandShortcutsInhibit *>(data)->m_active = false;
            },
        };
        zwp_keyboard_shortcuts_inhibitor_v1_add_listener(m_inhibitor, &listener, this);
        // Sends the request now instead of leaving it in the client's buffer. IsTaken stays false
        // until the active event has been dispatched, so a successful Take does not mean the
        // shortcuts are already held back.
        wl_display_flush(m_display);
    }

    void Release() override
    {
        // Cleared by hand, because a destroyed inhibitor reports no inactive event that would do
        // it.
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
    // Null makes MakeDesktopKeyboard fall back to the implementation that does nothing.
    if (!display) return nullptr;
    return std::make_unique<WaylandShortcutsInhibit>(window, native, display, std::move(report));
}

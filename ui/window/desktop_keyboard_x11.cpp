// X11: an active keyboard grab on the main window. Window managers bind their
// shortcuts with passive grabs on the root window; an active grab outranks
// them, so every key goes to the grabbing window. The X server drops the grab
// with the connection, so even a crash never leaves the keyboard taken.
#include "desktop_keyboard.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// Another client (often the window manager itself, while it shows a menu or
// cycles windows) may hold the keyboard for a moment.
constexpr int kGrabTries = 10;
constexpr int kRetryMs = 100;

class X11KeyboardGrab : public DesktopKeyboard {
public:
    X11KeyboardGrab(QWidget *window, xcb_connection_t *connection, Report report)
        : m_window(window), m_connection(connection), m_report(std::move(report))
    {
        m_retry.setSingleShot(true);
        m_retry.setInterval(kRetryMs);
        QObject::connect(&m_retry, &QTimer::timeout, [this] { TryGrab(); });
    }
    ~X11KeyboardGrab() override { Release(); }

    void Take() override
    {
        if (m_wanted) return;
        m_wanted = true;
        m_tries = 0;
        TryGrab();
    }

    void Release() override
    {
        m_wanted = false;
        m_retry.stop();
        if (!m_grabbed) return;
        m_grabbed = false;
        xcb_ungrab_keyboard(m_connection, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
    }

    bool IsTaken() const override { return m_grabbed; }

private:
    void TryGrab()
    {
        if (!m_wanted || m_grabbed) return;
        // owner_events: keys still go to whichever of our windows has the focus.
        const xcb_grab_keyboard_cookie_t cookie =
            xcb_grab_keyboard(m_connection, 1, static_cast<xcb_window_t>(m_window->winId()), XCB_CURRENT_TIME,
                              XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_generic_error_t *error = nullptr;
        xcb_grab_keyboard_reply_t *reply = xcb_grab_keyboard_reply(m_connection, cookie, &error);
        const int status = reply ? reply->status : -1;
        std::free(reply);
        std::free(error);
        if (status == XCB_GRAB_STATUS_SUCCESS) {
            m_grabbed = true;
            return;
        }
        if (++m_tries < kGrabTries) {
            m_retry.start();
            return;
        }
        m_report(QCoreApplication::translate(
            "DesktopKeyboard", "Another program holds the keyboard, so the desktop's own shortcuts (such as "
                               "Alt+Tab or Alt+F4) may act instead of being recorded."));
    }

    QWidget *m_window;
    xcb_connection_t *m_connection;
    Report m_report;
    QTimer m_retry;
    bool m_wanted = false;
    bool m_grabbed = false;
    int m_tries = 0;
};

}  // namespace

std::unique_ptr<DesktopKeyboard> MakeX11KeyboardGrab(QWidget *window, DesktopKeyboard::Report report)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return nullptr;
    return std::make_unique<X11KeyboardGrab>(window, x11->connection(), std::move(report));
}

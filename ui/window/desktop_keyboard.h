// Taking the whole keyboard from the desktop while a combination is recorded,
// so the desktop's own shortcuts (Alt+Tab, Alt+F4, Super+letter) reach key
// capture instead of acting. One implementation per windowing system: an X11
// keyboard grab, the Wayland keyboard-shortcuts-inhibit protocol, or nothing
// where the platform has no desktop to take it from.
#ifndef VELORIN_DESKTOP_KEYBOARD_H
#define VELORIN_DESKTOP_KEYBOARD_H

#include <QString>

#include <functional>
#include <memory>

class QWidget;

class DesktopKeyboard {
public:
    // Called with a short text for the user when the keyboard cannot be taken.
    using Report = std::function<void(const QString &hint)>;

    virtual ~DesktopKeyboard() = default;
    // Asks for the keyboard; repeated calls while it is wanted change nothing.
    virtual void Take() = 0;
    // Gives the keyboard back at once (also any pending attempt to take it).
    virtual void Release() = 0;
    // True while the desktop's shortcuts are known to be held back.
    virtual bool IsTaken() const = 0;
};

// The implementation for the running Qt platform plugin (xcb, wayland, or none).
std::unique_ptr<DesktopKeyboard> MakeDesktopKeyboard(QWidget *window, DesktopKeyboard::Report report);

// The platform parts; each gives nothing when its windowing system is not running.
std::unique_ptr<DesktopKeyboard> MakeX11KeyboardGrab(QWidget *window, DesktopKeyboard::Report report);
std::unique_ptr<DesktopKeyboard> MakeWaylandShortcutsInhibit(QWidget *window, DesktopKeyboard::Report report);

#endif

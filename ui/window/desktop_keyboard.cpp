#include "desktop_keyboard.h"

#include <QGuiApplication>

namespace {

// Platforms without a desktop that keeps shortcuts (offscreen, minimal).
class NoDesktopKeyboard : public DesktopKeyboard {
public:
    void Take() override {}
    void Release() override {}
    bool IsTaken() const override { return false; }
};

}  // namespace

std::unique_ptr<DesktopKeyboard> MakeDesktopKeyboard(QWidget *window, DesktopKeyboard::Report report)
{
    const QString platform = QGuiApplication::platformName();
    std::unique_ptr<DesktopKeyboard> keyboard;
    if (platform == QLatin1String("xcb"))
        keyboard = MakeX11KeyboardGrab(window, std::move(report));
    else if (platform.startsWith(QLatin1String("wayland")))
        keyboard = MakeWaylandShortcutsInhibit(window, std::move(report));
    // Reached for other platforms, and also when the chosen platform part returned null.
    if (!keyboard) keyboard = std::make_unique<NoDesktopKeyboard>();
    return keyboard;
}

#include "key_event_translate.h"

#include "keysym_to_vk.h"
#include "qt_key_to_vk.h"
#include "virtual_keys.h"
#include "xkb_keymap_names.h"

#include <QGuiApplication>

KeyEventSource CurrentKeyEventSource()
{
#ifdef Q_OS_WIN
    return KeyEventSource::Windows;
#else
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"))) {
        return KeyEventSource::Xkb;
    }
    return KeyEventSource::QtKeyOnly;
#endif
}

namespace {

std::optional<uint32_t> DigitRowVirtualKey(uint32_t keycode, const XkbKeymapNames *keymap)
{
    // A keymap that is not known yet names no digit keys: key symbols decide.
    if (keymap) return keymap->DigitRowVirtualKey(keycode);
    return DigitRowVirtualKeyFromXkbKeycode(keycode);
}

}  // namespace

uint32_t VirtualKeyOfEvent(const QKeyEvent &event, KeyEventSource source, const XkbKeymapNames *keymap)
{
    const bool ctrlHeld = event.modifiers().testFlag(Qt::ControlModifier);

    switch (source) {
    case KeyEventSource::Windows:
        // The platform's own code, including 0xE5 for keys an input method took.
        if (event.nativeVirtualKey() != 0) {
            return event.nativeVirtualKey();
        }
        break;
    case KeyEventSource::Xkb:
        // The digit row by position first, so Shift+1 is the 1 key on any layout.
        if (const auto digit = DigitRowVirtualKey(event.nativeScanCode(), keymap)) {
            return *digit;
        }
        if (event.nativeVirtualKey() != 0) {
            if (const auto fromKeysym = VirtualKeyFromKeysym(event.nativeVirtualKey(), ctrlHeld)) {
                return *fromKeysym;
            }
        }
        break;
    case KeyEventSource::QtKeyOnly:
        break;
    }
    // Synthetic events and keysyms without a row: fall back to the Qt key.
    if (const auto fromQtKey = VirtualKeyFromQtKey(event.key(), event.modifiers())) {
        return *fromQtKey;
    }
    return vk::NoMapping;
}

std::optional<KeyMessage> TranslateKeyEvent(const QKeyEvent &event, KeyEventSource source, const XkbKeymapNames *keymap)
{
    const bool press = event.type() == QEvent::KeyPress;
    const bool release = event.type() == QEvent::KeyRelease;
    if (!press && !release) {
        return std::nullopt;
    }
    if (release && event.isAutoRepeat()) {
        return std::nullopt;
    }

    const uint32_t vkCode = VirtualKeyOfEvent(event, source, keymap);
    // Qt reports a modifier's own press with or without its flag depending on the
    // platform, so the key itself counts as held.
    const bool ctrlHeld = event.modifiers().testFlag(Qt::ControlModifier) || vkCode == vk::Control;
    const bool altHeld = event.modifiers().testFlag(Qt::AltModifier) || vkCode == vk::Menu;
    const bool system = !ctrlHeld && (altHeld || vkCode == vk::F10);

    KeyMessage message{};
    if (press) {
        message.message = system ? WM_SYSKEYDOWN : WM_KEYDOWN;
        message.alreadyDown = event.isAutoRepeat();
    } else {
        message.message = system ? WM_SYSKEYUP : WM_KEYUP;
        message.alreadyDown = true;
    }
    message.vk = vkCode;
    return message;
}

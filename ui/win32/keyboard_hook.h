// The low-level keyboard hook that gives key capture the whole keyboard: while
// it is in, every key goes to capture before the desktop's shortcuts and the
// window's own handling, and what capture took goes nowhere else. The window
// puts it in only while capture is active and the window is in the
// foreground. Ctrl+Alt+Del and Windows+L never reach a hook: they belong to
// the system.
#ifndef VELORIN_KEYBOARD_HOOK_H
#define VELORIN_KEYBOARD_HOOK_H

#include "hook_key_message.h"
#include "key_message.h"
#include "win32_names.h"

#include <functional>

class KeyboardHook {
public:
    // `capture` is key capture's answer for one key message: true when it took it.
    using Capture = std::function<bool(const KeyMessage &)>;

    explicit KeyboardHook(Capture capture);
    ~KeyboardHook();
    KeyboardHook(const KeyboardHook &) = delete;
    KeyboardHook &operator=(const KeyboardHook &) = delete;

    // Puts the hook in for keys typed while `owner` is the foreground window;
    // false when Windows refused it. Does nothing while it is in already.
    bool Install(HWND owner);
    // Takes the hook out at once; nothing while it is out.
    void Remove();
    bool IsInstalled() const { return m_hook != nullptr; }

private:
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);

    // The hook that is in: a hook procedure is given no context of its own.
    // Windows calls it on the thread that put it in, the window's.
    static KeyboardHook *s_installed;

    Capture m_capture;
    HHOOK m_hook = nullptr;
    HWND m_owner = nullptr;
    HookKeysDown m_keys;
};

#endif

#include "keyboard_hook.h"

#include <utility>

KeyboardHook *KeyboardHook::s_installed = nullptr;

KeyboardHook::KeyboardHook(Capture capture) : m_capture(std::move(capture))
{}

KeyboardHook::~KeyboardHook()
{
    Remove();
}

bool KeyboardHook::Install(HWND owner)
{
    if (m_hook) return true;
    if (s_installed) return false;  // one window's capture at a time
    m_keys = HookKeysDown{};
    m_hook = SetWindowsHookExW(WH_KEYBOARD_LL, HookProc, GetModuleHandleW(nullptr), 0);
    if (!m_hook) return false;
    m_owner = owner;
    s_installed = this;
    // Keys already held belong to the rest of the system, which saw them go
    // down: their releases must reach it too. They are read only now that
    // the hook is in: read first, a key released in between (a Tab whose
    // press has just moved the focus here) would stay down for the hook for
    // good, and its next press would pass for an auto-repeat that capture
    // takes, so that the Tab went nowhere.
    NoteKeysHeld(m_keys, [](int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; });
    return true;
}

void KeyboardHook::Remove()
{
    if (!m_hook) return;
    UnhookWindowsHookEx(m_hook);
    m_hook = nullptr;
    m_owner = nullptr;
    if (s_installed == this) s_installed = nullptr;
}

// Runs inside the window thread's message retrieval, and Windows takes a hook
// out that keeps it waiting too long: this only translates and asks capture,
// which computes a label and invalidates the window; the paint comes later.
// Capture is asked here rather than through a posted message because whether
// the key goes on to the desktop depends on its answer.
LRESULT CALLBACK KeyboardHook::HookProc(int code, WPARAM wParam, LPARAM lParam)
{
    KeyboardHook *self = s_installed;
    // A key typed after the foreground moved on, before the window heard of
    // it, belongs to the new foreground window.
    if (code == HC_ACTION && self && GetForegroundWindow() == self->m_owner) {
        const auto &record = *reinterpret_cast<const KBDLLHOOKSTRUCT *>(lParam);
        if (FeedHookRecord(self->m_keys, wParam, record, self->m_capture)) return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

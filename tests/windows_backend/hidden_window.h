// A message-only window, for registering device notifications. The system
// delivers a registered window's WM_DEVICECHANGE to it as to any window; wine
// without a display makes no top-level window, but makes this one.
#ifndef VELORIN_TESTS_WINDOWS_HIDDEN_WINDOW_H
#define VELORIN_TESTS_WINDOWS_HIDDEN_WINDOW_H

#include "hid_api.h"

class HiddenWindow {
public:
    HiddenWindow()
        : m_window(CreateWindowExA(0, "STATIC", "velorin-test", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   GetModuleHandleA(nullptr), nullptr))
    {}
    ~HiddenWindow()
    {
        if (m_window != nullptr) DestroyWindow(m_window);
    }
    HiddenWindow(const HiddenWindow &) = delete;
    HiddenWindow &operator=(const HiddenWindow &) = delete;

    HWND Get() const { return m_window; }

private:
    HWND m_window;
};

#endif

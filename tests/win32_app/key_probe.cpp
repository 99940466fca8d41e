// Another program's view of the keyboard, for the tests of the main window's
// keyboard hook, run in the same wine prefix:
//   watch       puts in a low-level keyboard hook of its own, shows a small
//               window titled "Key watcher" (at 850, 620, not activated) for
//               a test to click when the main window must lose the
//               foreground, prints "ready", then prints every key record it
//               is shown, a line each: "down VK" or "up VK" (VK in hex as the
//               hook names it), and hands each on; runs until it is killed.
//               Hooks are called newest first, so a watcher started before
//               the window puts its hook in sees only what that hook hands on.
//   send KEY... sends keys with SendInput, as a keyboard would: "+VK" presses
//               and "-VK" releases the key VK (hex); a key refused is tried
//               again, for up to a second.
// Exit status: 0 when done, 1 when the hook or the input was refused, 64 on a
// bad command.
#include "win32_names.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kBadCommand = 64;
constexpr int kTriesPerKey = 20;
constexpr DWORD kRetryPauseMs = 50;

LRESULT CALLBACK PrintKey(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        const auto &record = *reinterpret_cast<const KBDLLHOOKSTRUCT *>(lParam);
        const bool press = wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN;
        std::printf("%s %02lX\n", press ? "down" : "up", static_cast<unsigned long>(record.vkCode));
        std::fflush(stdout);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

int Watch()
{
    HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, PrintKey, GetModuleHandleW(nullptr), 0);
    if (!hook) return 1;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"VelorinKeyWatcher";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Key watcher", WS_POPUP, 850, 620, 150, 100, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    if (!window) return 1;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    std::printf("ready\n");
    std::fflush(stdout);
    // A low-level hook is called through its thread's message retrieval.
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    UnhookWindowsHookEx(hook);
    return 0;
}

int Send(int count, char **keys)
{
    std::vector<INPUT> inputs;
    for (int i = 0; i < count; ++i) {
        const std::string key = keys[i];
        if (key.size() < 2 || (key[0] != '+' && key[0] != '-')) return kBadCommand;
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = static_cast<WORD>(std::strtoul(key.c_str() + 1, nullptr, 16));
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(input.ki.wVk, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = key[0] == '-' ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    }
    // One key a call, so that a key turned away can be tried again without
    // sending any other twice: a send once failed under wine on a loaded
    // machine, for a reason its output did not keep.
    for (INPUT &input : inputs) {
        int tries = 0;
        while (SendInput(1, &input, sizeof(INPUT)) != 1) {
            if (++tries == kTriesPerKey) {
                std::fprintf(stderr, "SendInput refused the key %s%02X %d times, error %lu\n",
                             input.ki.dwFlags & KEYEVENTF_KEYUP ? "-" : "+", static_cast<unsigned>(input.ki.wVk), tries,
                             static_cast<unsigned long>(GetLastError()));
                return 1;
            }
            Sleep(kRetryPauseMs);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (argc == 2 && command == "watch") return Watch();
    if (argc > 2 && command == "send") return Send(argc - 2, argv + 2);
    return kBadCommand;
}

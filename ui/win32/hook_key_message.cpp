#include "hook_key_message.h"

namespace {

bool IsPress(WPARAM wParam)
{
    return wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN;
}

bool IsKeyMessage(WPARAM wParam)
{
    return IsPress(wParam) || wParam == WM_KEYUP || wParam == WM_SYSKEYUP;
}

// A window's key messages name Shift, Ctrl and Alt without their side.
uint32_t WindowVirtualKey(DWORD hookVk)
{
    switch (hookVk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return hookVk;
    }
}

}  // namespace

std::optional<KeyMessage> KeyMessageFromHookRecord(WPARAM wParam, const KBDLLHOOKSTRUCT &record, bool wasDown)
{
    if (!IsKeyMessage(wParam)) return std::nullopt;
    const bool press = IsPress(wParam);
    return KeyMessage{static_cast<uint32_t>(wParam), WindowVirtualKey(record.vkCode), press && wasDown};
}

bool FeedHookRecord(HookKeysDown &keys, WPARAM wParam, const KBDLLHOOKSTRUCT &record,
                    const std::function<bool(const KeyMessage &)> &capture)
{
    // Side by side: a right Shift pressed while the left one is held is a fresh press.
    const size_t key = record.vkCode & 0xFF;
    const bool wasDown = keys.down[key];
    const std::optional<KeyMessage> message = KeyMessageFromHookRecord(wParam, record, wasDown);
    if (!message) return false;
    keys.recorded.set(key);
    const bool taken = capture(*message);
    if (IsPress(wParam)) {
        keys.down.set(key);
        // An auto-repeat the system sees after a swallowed first press is
        // still a press it saw.
        if (!taken)
            keys.handedOnDown.set(key);
        else if (!wasDown)
            keys.handedOnDown.reset(key);
        return taken;
    }
    const bool handedOnDown = keys.handedOnDown[key];
    keys.down.reset(key);
    keys.handedOnDown.reset(key);
    if (wasDown) return !handedOnDown;
    // A release of a key the hook never saw go down: the system has no press
    // to pair it with either way.
    return taken;
}

void NoteKeysHeld(HookKeysDown &keys, const std::function<bool(int vk)> &isHeld)
{
    for (int vk = 1; vk < 256; ++vk) {
        // Asking may itself bring the hook a record of the key (wine reads
        // pending input then), so the hook's account is looked at afterwards.
        const bool held = isHeld(vk);
        const size_t key = static_cast<size_t>(vk);
        if (!held || keys.recorded[key]) continue;
        keys.down.set(key);
        keys.handedOnDown.set(key);
    }
}

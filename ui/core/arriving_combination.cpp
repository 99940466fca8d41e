#include "arriving_combination.h"

#include "virtual_keys.h"

namespace {

// Left and right Shift, Ctrl and Alt, as a low-level hook names them.
constexpr uint32_t kLeftShift = 0xA0;
constexpr uint32_t kRightShift = 0xA1;
constexpr uint32_t kLeftControl = 0xA2;
constexpr uint32_t kRightControl = 0xA3;
constexpr uint32_t kLeftAlt = 0xA4;
constexpr uint32_t kRightAlt = 0xA5;

// The KC_ bit a modifier key stands for, or 0 for any other key.
uint8_t ModifierBit(uint32_t vk)
{
    switch (vk) {
    case vk::Shift:
    case kLeftShift:
    case kRightShift:
        return KC_SHIFT;
    case vk::Control:
    case kLeftControl:
    case kRightControl:
        return KC_CTRL;
    case vk::Menu:
    case kLeftAlt:
    case kRightAlt:
        return KC_ALT;
    case vk::LWin:
    case vk::RWin:
        return KC_WIN;
    default:
        return 0;
    }
}

bool IsPress(uint32_t message)
{
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

bool IsRelease(uint32_t message)
{
    return message == WM_KEYUP || message == WM_SYSKEYUP;
}

// The combination of a key pressed with these modifiers held, converted as
// key capture converts it.
KeyCode CodeOf(uint32_t vk, uint8_t held)
{
    ACCEL accel{};
    accel.fVirt = FVIRTKEY;
    if ((held & KC_CTRL) != 0) accel.fVirt |= FCONTROL;
    if ((held & KC_SHIFT) != 0) accel.fVirt |= FSHIFT;
    if ((held & KC_ALT) != 0) accel.fVirt |= FALT;
    accel.key = static_cast<uint16_t>(vk & 0xFFFF);
    KeyCode code = AccelToKeyCode(accel);
    if ((held & KC_WIN) != 0) code.mods |= KC_WIN;
    return code;
}

}  // namespace

std::optional<KeyCode> ArrivingCombination::Feed(const KeyMessage &msg)
{
    const bool press = IsPress(msg.message);
    if (!press && !IsRelease(msg.message)) return std::nullopt;

    if (const uint8_t bit = ModifierBit(msg.vk); bit != 0) {
        if (press) {
            if (m_held == 0) {
                m_chord = 0;
                m_keyInChord = false;
            }
            m_held |= bit;
            m_chord |= bit;
            return std::nullopt;
        }
        // A release of a modifier that went down elsewhere means nothing here.
        if ((m_held & bit) == 0) return std::nullopt;
        m_held &= static_cast<uint8_t>(~bit);
        if (m_held != 0 || m_keyInChord || m_chord == 0) return std::nullopt;
        const KeyCode modifiersAlone{m_chord, 0};
        m_chord = 0;
        return modifiersAlone;
    }

    // Releases and auto-repeated presses add nothing: the combination arrived
    // with the key's first press.
    if (!press || msg.alreadyDown) return std::nullopt;
    if (m_held == 0) m_chord = 0;
    m_keyInChord = true;
    const KeyCode code = CodeOf(msg.vk, m_held);
    if (code.usage == 0) return std::nullopt;
    return code;
}

void ArrivingCombination::Reset()
{
    *this = ArrivingCombination{};
}

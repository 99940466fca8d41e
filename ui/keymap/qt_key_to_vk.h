// Qt::Key codes mapped to Windows virtual-key codes, for key events that carry
// no native key (offscreen, synthetic events, platforms without keysyms).
#ifndef VELORIN_QT_KEY_TO_VK_H
#define VELORIN_QT_KEY_TO_VK_H

#include <Qt>

#include <cstdint>
#include <optional>

// The virtual-key code of a Qt key. Qt::KeypadModifier picks the keypad codes
// for digits and operators; Qt::ControlModifier turns Pause into the Cancel key.
std::optional<uint32_t> VirtualKeyFromQtKey(int key, Qt::KeyboardModifiers modifiers);

#endif

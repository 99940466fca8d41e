// Renders the text of one ACCEL, such as "Ctrl+Shift+F5".
#ifndef VELORIN_KEY_HELPER_H
#define VELORIN_KEY_HELPER_H

#include "key_code.h"

#include <cstdint>
#include <string>

class CKeyHelper {
public:
    explicit CKeyHelper(const ACCEL *accel = nullptr) : m_pAccel(accel) {}
    virtual ~CKeyHelper() = default;

    // Replaces text with the combination's text; empty for a null ACCEL.
    void BuildComboText(std::string &text) const;
    // Appends the key's name, then "+" unless bLast; nothing for a key without a name.
    void AppendKeyName(std::string &text, unsigned int vk, bool bLast) const;

    const ACCEL *m_pAccel;
};

#endif

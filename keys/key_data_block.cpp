#include "key_data_block.h"

#include "key_helper.h"
#include "key_table.h"
#include "virtual_keys.h"

namespace {

// Key n's KeyCode sits at bytes kFirstKeyOffset + 2n (mods) and + 2n + 1 (usage).
constexpr size_t kFirstKeyOffset = 1;
constexpr size_t kModsOffset = 0;
constexpr size_t kUsageOffset = 1;
constexpr size_t kBytesPerKey = 2;

constexpr size_t ModsByte(int key)
{
    return kFirstKeyOffset + kBytesPerKey * static_cast<size_t>(key) + kModsOffset;
}
constexpr size_t UsageByte(int key)
{
    return kFirstKeyOffset + kBytesPerKey * static_cast<size_t>(key) + kUsageOffset;
}

constexpr KeyDataBlock MakeDefaultBlock(const std::array<uint8_t, kKeyCount> &usages)
{
    KeyDataBlock block{};
    for (int n = 0; n < kKeyCount; ++n) {
        block[UsageByte(n)] = usages[static_cast<size_t>(n)];
    }
    return block;
}

// Factory assignments, all without modifiers.
constexpr KeyDataBlock kPx10Defaults = MakeDefaultBlock({0x4E, 0x3E, 0x05, 0x4B, 0x51, 0x52});
constexpr KeyDataBlock kPx20Defaults = MakeDefaultBlock({0x4B, 0x4E, 0x05, 0x3E, 0x52, 0x51});
constexpr KeyDataBlock kNoDefaults{};

// The working ACCEL that a stored KeyCode reads back as. It belongs to decoding,
// not to capture: a stored key is shown through the same ACCEL and CKeyHelper
// that render a typed one, so both read alike, and capture only ever goes the
// other way (AccelToKeyCode). velorinctl and the profiles name stored keys with
// it too, and they sit beside ui/, not above it; so it stays in keys/.
ACCEL KeyCodeToAccel(const KeyCode &code)
{
    ACCEL accel{};
    if (code.mods & KC_CTRL) {
        accel.fVirt |= FCONTROL;
    }
    if (code.mods & KC_SHIFT) {
        accel.fVirt |= FSHIFT;
    }
    if (code.mods & KC_ALT) {
        accel.fVirt |= FALT;
    }
    if (code.mods & KC_WIN) {
        accel.key = vk::LWin;
        accel.fVirt |= FVIRTKEY;
    }
    // A usage with a row names the key and takes the place of the Windows key.
    if (const std::optional<int> row = FindKeyByUsage(code.usage)) {
        accel.key = KeyTable()[static_cast<size_t>(*row)].vk;
        accel.fVirt |= FVIRTKEY;
    }
    return accel;
}

}  // namespace

KeyDataBlock BuildKeyDataBlock(const std::array<KeyCode, kKeyCount> &keys)
{
    KeyDataBlock block{};
    for (int n = 0; n < kKeyCount; ++n) {
        block[ModsByte(n)] = keys[static_cast<size_t>(n)].mods;
        block[UsageByte(n)] = keys[static_cast<size_t>(n)].usage;
    }
    return block;
}

std::array<DecodedKey, kKeyCount> DecodeKeyDataBlock(const uint8_t *block)
{
    std::array<DecodedKey, kKeyCount> keys{};
    for (int n = 0; n < kKeyCount; ++n) {
        DecodedKey &key = keys[static_cast<size_t>(n)];
        key.keyCode.mods = block[ModsByte(n)];
        key.keyCode.usage = block[UsageByte(n)];
        key.label = KeyCodeText(key.keyCode);
    }
    return keys;
}

std::string KeyCodeText(const KeyCode &code)
{
    const ACCEL accel = KeyCodeToAccel(code);
    const CKeyHelper helper(&accel);
    std::string text;
    helper.BuildComboText(text);
    return text;
}

const KeyDataBlock &DefaultKeyDataBlock(Model model)
{
    switch (model) {
    case Model::Px10:
        return kPx10Defaults;
    case Model::Px20:
        return kPx20Defaults;
    }
    return kNoDefaults;
}

/*
 * Loads the shared library with dlopen and hands its exports to BindDovraneApi through a dlsym
 * lookup. A null m_handle marks a failed load, with the reason in m_error. Hex and BlockFromHex
 * turn a 16-byte block into text and back.
 */
#include "dovrane_library.h"

#include <dlfcn.h>
#include <stdexcept>

DovraneLibrary::DovraneLibrary() : DovraneLibrary(DOVRANE_LIBRARY_PATH) {}

DovraneLibrary::DovraneLibrary(const std::string &path)
{
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr) {
        m_error = dlerror();
        return;
    }
    const bool all = BindDovraneApi(*this, [this](const char *name) {
        void *address = dlsym(m_handle, name);
        if (address == nullptr) m_error += std::string(" missing export ") + name;
        return address;
    });
    if (!all) {
        // With the handle cleared, the destructor skips its calls through an incomplete set of
        // exports.
        dlclose(m_handle);
        m_handle = nullptr;
    }
}

DovraneLibrary::~DovraneLibrary()
{
    if (m_handle == nullptr) return;
    // Both calls run code inside the library, so they must come before dlclose.
    CloseDevice();
    UnRegisterDeviceNotify();
    dlclose(m_handle);
}

std::string Hex(const KeyBlock &block)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (uint8_t byte : block) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

KeyBlock BlockFromHex(const std::string &hex)
{
    if (hex.size() != 32) throw std::invalid_argument("a block is 32 hex digits: " + hex);
    KeyBlock block{};
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
    return block;
}

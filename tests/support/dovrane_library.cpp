#include "dovrane_library.h"

#include <dlfcn.h>
#include <stdexcept>

namespace {

template <typename Function>
bool Bind(void *handle, const char *name, Function &function, std::string &error) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function == nullptr) error += std::string(" missing export ") + name;
    return function != nullptr;
}

}  // namespace

DovraneLibrary::DovraneLibrary() {
    m_handle = dlopen(DOVRANE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr) {
        m_error = dlerror();
        return;
    }
    bool all = Bind(m_handle, "RegisterDeviceNotify", RegisterDeviceNotify, m_error);
    all = Bind(m_handle, "UnRegisterDeviceNotify", UnRegisterDeviceNotify, m_error) && all;
    all = Bind(m_handle, "EnumDevice", EnumDevice, m_error) && all;
    all = Bind(m_handle, "OpenDevice", OpenDevice, m_error) && all;
    all = Bind(m_handle, "CloseDevice", CloseDevice, m_error) && all;
    all = Bind(m_handle, "IsOpenDevice", IsOpenDevice, m_error) && all;
    all = Bind(m_handle, "IsOpenDeviceModel", IsOpenDeviceModel, m_error) && all;
    all = Bind(m_handle, "IsPluginDevice", IsPluginDevice, m_error) && all;
    all = Bind(m_handle, "WriteKeyData", WriteKeyData, m_error) && all;
    all = Bind(m_handle, "ReadKeyData", ReadKeyData, m_error) && all;
    if (!all) {
        dlclose(m_handle);
        m_handle = nullptr;
    }
}

DovraneLibrary::~DovraneLibrary() {
    if (m_handle == nullptr) return;
    CloseDevice();
    UnRegisterDeviceNotify();
    dlclose(m_handle);
}

std::string Hex(const KeyBlock &block) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (uint8_t byte : block) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

KeyBlock BlockFromHex(const std::string &hex) {
    if (hex.size() != 32) throw std::invalid_argument("a block is 32 hex digits: " + hex);
    KeyBlock block{};
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
    return block;
}

// Dovrane.dll as the program sees it: loaded with dlopen by its absolute
// path and its ten exports bound by name with dlsym.
#ifndef VELORIN_TESTS_SUPPORT_DOVRANE_LIBRARY_H
#define VELORIN_TESTS_SUPPORT_DOVRANE_LIBRARY_H

#include "Dovrane.h"
#include "dovrane_api.h"

#include <array>
#include <cstdint>
#include <string>

using KeyBlock = std::array<uint8_t, 16>;

// The exports are the DovraneApi members, bound when the library loads.
class DovraneLibrary : public DovraneApi {
public:
    // Loads the library; DOVRANE_SIM must already name the test's socket,
    // since the library picks its bus once, at first use.
    DovraneLibrary();
    // Loads the library at `path` instead of the one this build made.
    explicit DovraneLibrary(const std::string &path);
    // Closes the device, cancels the registration and unloads the library.
    ~DovraneLibrary();
    DovraneLibrary(const DovraneLibrary &) = delete;
    DovraneLibrary &operator=(const DovraneLibrary &) = delete;

    bool Loaded() const { return m_handle != nullptr; }
    const std::string &LoadError() const { return m_error; }

private:
    void *m_handle = nullptr;
    std::string m_error;
};

// Hex of a block, 32 upper-case digits, as pxsim prints it.
std::string Hex(const KeyBlock &block);
KeyBlock BlockFromHex(const std::string &hex);

#endif

// Reading a profile's file: whole, and no more than a profile can be, so a
// huge file (or /dev/zero) is refused before it fills the memory.
#ifndef VELORIN_PROFILES_PROFILE_FILE_H
#define VELORIN_PROFILES_PROFILE_FILE_H

#include <cstddef>
#include <filesystem>
#include <istream>
#include <string>

namespace profiles {

// A profile takes well under 2 KiB; anything past this is no profile.
constexpr std::size_t kProfileReadLimit = 64 * 1024;

// Why reading a profile's input failed.
enum class ProfileReadFault {
    None,
    Unreadable,
    TooLarge
};

// Reads `in` into text, at most kProfileReadLimit bytes; otherwise the fault,
// with the reason in error. name is what the reason calls the input.
ProfileReadFault ReadBoundedProfile(std::istream &in, const std::string &name, std::string &text, std::string &error);

// The same, true when text holds the whole input.
bool ReadProfileStream(std::istream &in, const std::string &name, std::string &text, std::string &error);

// The same for a file: "cannot read FILE: why" when it cannot be opened.
bool ReadProfileFile(const std::filesystem::path &file, std::string &text, std::string &error);

}  // namespace profiles

#endif

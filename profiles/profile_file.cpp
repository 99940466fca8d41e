/*
 * Reads a profile's text into memory under a fixed size limit and gives every failure a message
 * naming the input. The path version only opens the file and hands its stream on, so files and
 * other streams share one size check.
 */
#include "profile_file.h"

#include "path_text.h"

#include <cerrno>
#include <fstream>
#include <system_error>

namespace profiles {

ProfileReadFault ReadBoundedProfile(std::istream &in, const std::string &name, std::string &text, std::string &error)
{
    // Room for one byte past the limit: an input of exactly 65536 bytes passes, while a 65537th
    // byte proves it too large without reading further.
    text.assign(kProfileReadLimit + 1, '\0');
    errno = 0;
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short input sets eofbit and failbit here, which is the normal case; gcount gives the real
    // length, and only badbit counts as a read error.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        error = "cannot read " + name;
        if (errno != 0) error += ": " + std::generic_category().message(errno);
        return ProfileReadFault::Unreadable;
    }
    if (text.size() > kProfileReadLimit) {
        error = name + " is larger than " + std::to_string(kProfileReadLimit / 1024) + " KiB, which no profile is";
        return ProfileReadFault::TooLarge;
    }
    return ProfileReadFault::None;
}

bool ReadProfileStream(std::istream &in, const std::string &name, std::string &text, std::string &error)
{
    return ReadBoundedProfile(in, name, text, error) == ProfileReadFault::None;
}

bool ReadProfileFile(const std::filesystem::path &file, std::string &text, std::string &error)
{
    const std::string name = PathText(file);
    std::error_code why;
    // Asked first because opening a folder for reading can succeed on Linux. If the query itself
    // fails it returns false, and the open below reports the reason.
    if (std::filesystem::is_directory(file, why)) {
        error = "cannot read " + name + ": it is a folder";
        return false;
    }
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + name + ": " + std::generic_category().message(errno);
        return false;
    }
    return ReadProfileStream(in, name, text, error);
}

}  // namespace profiles

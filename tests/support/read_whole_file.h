// A test's look at a file the code under test wrote: all of it, byte for byte
// (empty when it cannot be opened).
#ifndef VELORIN_TESTS_SUPPORT_READ_WHOLE_FILE_H
#define VELORIN_TESTS_SUPPORT_READ_WHOLE_FILE_H

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string Slurp(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

#endif

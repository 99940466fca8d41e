// Reading and atomically replacing pxsim's state file.
#ifndef PXSIM_STATE_FILE_H
#define PXSIM_STATE_FILE_H

#include <optional>
#include <string>

namespace pxsim {

enum class ReadStatus {
    Ok,
    Missing,
    Failed
};

// Reads the whole file; Missing when it does not exist.
ReadStatus ReadWholeFile(const std::string &path, std::string &content, std::string &error);

// Writes content to a temporary file beside path and renames it over path,
// so that a reader, or pxsim killed at any moment, sees either the old or the
// new content, never a mix.
bool ReplaceFileAtomically(const std::string &path, const std::string &content, std::string &error);

}  // namespace pxsim

#endif

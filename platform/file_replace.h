// Replacing a file's whole content so that whatever happens meanwhile (a full
// disk, the process killed, the power cut) leaves either the old content or
// the new one at the path, never a part: the new content goes into a
// temporary file beside the old one, which is renamed over it only once it
// was written in full. A symbolic link stays and the file it leads to is
// replaced; a device or a pipe (/dev/stdout) has no content to keep and is
// written as it is. One file per platform.
#ifndef VELORIN_FILE_REPLACE_H
#define VELORIN_FILE_REPLACE_H

#include <string>

namespace file_replace {

struct Options {
    // Flush the new file and the rename to the disk before answering, so that
    // a power cut after success keeps the new content. Without it a process
    // killed at any moment still leaves one whole content, which is all a
    // file rewritten many times a second needs.
    bool syncToDisk = true;
    // A new file readable by its owner alone; otherwise as the user's default
    // for new files (umask). A file that exists keeps its own permissions.
    bool privateToOwner = false;
    // The path is UTF-8 (as a file dialog's answer is kept) rather than in the
    // ANSI code page. Only Windows tells the two apart: elsewhere a path is
    // bytes either way.
    bool pathIsUtf8 = false;
};

// Writes `content` to `path` (in the C runtime's narrow encoding: the ANSI code
// page on Windows, unless options.pathIsUtf8). False with `error` saying which file and why; the old
// file is then as it was and no temporary file is left. The error names
// `path`, never the temporary file.
bool ReplaceFileAtomically(const std::string &path, const std::string &content, std::string &error,
                           const Options &options = {});

}  // namespace file_replace

#endif

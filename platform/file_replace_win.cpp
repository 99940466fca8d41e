/*
 * Writes the new content to a randomly named file beside the target, then renames it over the
 * target, so a reader opening the path finds the old content or the new, not a half-written mix.
 * The order is fixed: create, write, flush if asked, close, rename. Once the temporary file
 * exists, a failing step goes through one lambda that sets the error text and deletes that file.
 */
#include "file_replace.h"

#include "last_error.h"
#include "win32_names.h"

#include <algorithm>
#include <random>

namespace file_replace {

namespace {

std::wstring WideOf(const std::string &narrow, UINT codePage)
{
    // The size is passed explicitly, so the count excludes a terminator; std::wstring supplies its
    // own for c_str().
    const int length = MultiByteToWideChar(codePage, 0, narrow.data(), static_cast<int>(narrow.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, narrow.data(), static_cast<int>(narrow.size()), wide.data(), length);
    return wide;
}

std::string Reason(const std::string &file, DWORD error)
{
    return file + ": " + LastErrorText(static_cast<int>(error));
}

}  // namespace

bool ReplaceFileAtomically(const std::string &path, const std::string &content, std::string &error,
                           const Options &options)
{
    const UINT codePage = options.pathIsUtf8 ? CP_UTF8 : CP_ACP;
    auto Wide = [codePage](const std::string &narrow) { return WideOf(narrow, codePage); };
    // CREATE_NEW refuses a name that exists: another writer's, or one left
    // by a process killed earlier.
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = path + ".tmp.";
        // The array's size includes its terminating zero, so 1 is taken off: 37 - 1 = 36 letters
        // and digits to pick from.
        for (int i = 0; i < 8; ++i)
            temporary += kLetters[random() % (sizeof kLetters - 1)];
        file =
            CreateFileW(Wide(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Another failure, such as a missing folder, would meet a new name too, so it ends the
        // attempts.
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (file == INVALID_HANDLE_VALUE) {
        error = Reason(path, GetLastError());
        return false;
    }
    // The cause arrives by value, read before DeleteFileW can replace the last error.
    auto fail = [&](DWORD cause) {
        error = Reason(path, cause);
        DeleteFileW(Wide(temporary).c_str());
        return false;
    };
    std::size_t written = 0;
    while (written < content.size()) {
        DWORD chunk = 0;
        // At most 1 MiB a call: 2,500,000 bytes go out as 1,048,576, 1,048,576 and 402,848.
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(content.size() - written, 1u << 20));
        // No progress counts as a failure, else the loop would never end.
        if (!WriteFile(file, content.data() + written, wanted, &chunk, nullptr) || chunk == 0) {
            const DWORD cause = chunk == 0 && GetLastError() == ERROR_SUCCESS ? ERROR_WRITE_FAULT : GetLastError();
            // The file was opened without sharing, so it must be closed before it can be deleted
            // or renamed.
            CloseHandle(file);
            return fail(cause);
        }
        written += chunk;
    }
    // Flushed before the rename, so the final name does not reach the disk ahead of its content.
    if (options.syncToDisk && !FlushFileBuffers(file)) {
        const DWORD cause = GetLastError();
        CloseHandle(file);
        return fail(cause);
    }
    if (!CloseHandle(file)) return fail(GetLastError());
    // The replaced file's permissions are those of the folder's inheritance,
    // as for any file written by a program there; privateToOwner has no
    // meaning beyond that on Windows.
    (void)options.privateToOwner;
    const DWORD flags = MOVEFILE_REPLACE_EXISTING | (options.syncToDisk ? MOVEFILE_WRITE_THROUGH : 0);
    if (!MoveFileExW(Wide(temporary).c_str(), Wide(path).c_str(), flags)) return fail(GetLastError());
    return true;
}

}  // namespace file_replace

#include "path_open.h"

#include <vector>

namespace dovrane::windows {

namespace {

constexpr DWORD kShareMode = FILE_SHARE_READ | FILE_SHARE_WRITE;

// The ANSI functions stop at MAX_PATH characters unless the system opted in
// to long paths; the wide ones take "\\?\" paths of any length.
UniqueHandle OpenLongPath(const std::string &path, DWORD access, DWORD flags)
{
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    if (wideLength <= 0) return UniqueHandle();
    std::vector<wchar_t> wide(static_cast<std::size_t>(wideLength));
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), wideLength);
    return UniqueHandle(CreateFileW(wide.data(), access, kShareMode, nullptr, OPEN_EXISTING, flags, nullptr));
}

}  // namespace

UniqueHandle OpenDevicePath(const std::string &path, DWORD access, DWORD flags)
{
    if (path.size() >= MAX_PATH) return OpenLongPath(path, access, flags);
    return UniqueHandle(CreateFileA(path.c_str(), access, kShareMode, nullptr, OPEN_EXISTING, flags, nullptr));
}

}  // namespace dovrane::windows

#include "last_error.h"

#include "win32_names.h"

int CaptureLastError()
{
    return static_cast<int>(GetLastError());
}

void SetPlatformLastError(int value)
{
    SetLastError(static_cast<DWORD>(value));
}

int DeviceMissingError()
{
    return ERROR_DEVICE_NOT_CONNECTED;
}

std::string LastErrorText(int value)
{
    char text[512] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        static_cast<DWORD>(value), 0, text, sizeof text, nullptr);
    std::string result(text, length);
    // The system's texts end in a line break; the caller puts the text inside a line.
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == ' '))
        result.pop_back();
    return result.empty() ? "error " + std::to_string(value) : result;
}

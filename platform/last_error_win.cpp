#include "last_error.h"

#include "wide_text.h"
#include "win32_names.h"

#include <iterator>
#include <string_view>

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
    // Asked for in UTF-16: the ANSI text is in the local code page (French
    // "Acc\xE8s refus\xE9." in 1252), which no UTF-8 reader takes.
    wchar_t text[512] = {};
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, static_cast<DWORD>(value),
                       0, text, static_cast<DWORD>(std::size(text)), nullptr);
    std::wstring_view wide(text, length);
    // The system's texts end in a line break; the caller puts the text inside a line.
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' '))
        wide.remove_suffix(1);
    const std::string result = Utf8FromWide(wide);
    return result.empty() ? "error " + std::to_string(value) : result;
}

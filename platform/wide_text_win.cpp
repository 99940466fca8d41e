/*
 * Converts in two calls each way: the first measures, the second fills a string of exactly that
 * size, with no terminator counted because the input length is passed explicitly.
 */
#include "wide_text.h"

#include "win32_names.h"

std::string Utf8FromWide(std::wstring_view wide)
{
    // The API treats an input length of 0 as an error, so empty text is answered here.
    if (wide.empty()) return {};
    const int wideLength = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, text.data(), length, nullptr, nullptr);
    return text;
}

std::wstring WideFromUtf8(std::string_view text)
{
    if (text.empty()) return {};
    const int textLength = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), textLength, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), textLength, wide.data(), length);
    return wide;
}

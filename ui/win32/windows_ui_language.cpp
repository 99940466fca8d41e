/*
 * Asks Windows twice for the thread's merged language list, first for the length and then for the
 * names, and splits it into UTF-8 strings. A failure of either call gives an empty list.
 */
#include "windows_ui_language.h"

#include "wide_text.h"

#include <windows.h>

std::vector<std::string> ThreadPreferredUiLanguages()
{
    const DWORD flags = MUI_LANGUAGE_NAME | MUI_MERGE_USER_FALLBACK | MUI_MERGE_SYSTEM_FALLBACK;
    ULONG count = 0;
    ULONG length = 0;
    if (!GetThreadPreferredUILanguages(flags, &count, nullptr, &length) || length == 0) return {};
    std::wstring buffer(length, L'\0');
    if (!GetThreadPreferredUILanguages(flags, &count, buffer.data(), &length)) return {};
    // A list of names, each ended by a NUL, the list by a second one.
    std::vector<std::string> languages;
    // With "de-DE", NUL, "en", NUL, NUL, start moves 0, 6, 9 and stops there.
    for (size_t start = 0; start < buffer.size() && buffer[start] != L'\0';) {
        const size_t end = buffer.find(L'\0', start);
        languages.push_back(Utf8FromWide(std::wstring_view(buffer).substr(start, end - start)));
        start = end + 1;
    }
    return languages;
}

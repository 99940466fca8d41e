// Windows' own texts are UTF-16; the program's are UTF-8 throughout (the
// JSON of velorinctl must be, and the shared code is written for it). The
// conversion is made once, where a text crosses between the two: the
// system's messages on their way in, the message boxes on their way out.
#ifndef VELORIN_WIDE_TEXT_H
#define VELORIN_WIDE_TEXT_H

#include <string>
#include <string_view>

// UTF-16 that is not well formed (a lone surrogate) becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);
// UTF-8 that is not well formed becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view text);

#endif

// The command line as the tool reads it: UTF-8, as every other text of the
// tool. Windows hands a program its arguments in UTF-16 (wmain); the narrow
// argv of main would hold them in the ANSI code page, where a name outside
// it ("профиль.json" on a Western system) arrives as question marks.
#ifndef VELORINCTL_UTF8_ARGUMENTS_H
#define VELORINCTL_UTF8_ARGUMENTS_H

#include <string>
#include <vector>

namespace velorinctl {

// Each of the argc arguments as UTF-8, the program's name first; UTF-16 that
// is not well formed (a lone surrogate) becomes U+FFFD.
std::vector<std::string> Utf8Arguments(int argc, const wchar_t *const *argv);

}  // namespace velorinctl

#endif

// On Windows the arguments are taken in UTF-16 (wmain, linked with
// -municode) and passed on as UTF-8, so that a name outside the ANSI code
// page reaches the tool as typed.
#include "tool_main.h"
#include "utf8_arguments.h"

#include <string>
#include <vector>

extern "C" int wmain(int argc, wchar_t **argv)
{
    std::vector<std::string> arguments = velorinctl::Utf8Arguments(argc, argv);
    std::vector<char *> pointers;
    for (std::string &argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return velorinctl::ToolMain(argc, pointers.data());
}

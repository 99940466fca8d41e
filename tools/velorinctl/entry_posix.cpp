// On POSIX systems the arguments are bytes, passed on as they are.
#include "tool_main.h"

int main(int argc, char **argv)
{
    return velorinctl::ToolMain(argc, argv);
}

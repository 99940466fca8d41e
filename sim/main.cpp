// pxsim: the simulated PX-10 and PX-20 remotes, and its command line.
#include "command_line.h"

#include <iostream>

int main(int argc, char **argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return pxsim::RunCommandLine(args, std::cout, std::cerr);
}

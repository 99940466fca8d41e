// The pxsim command line: parsing and running one command.
#ifndef PXSIM_COMMAND_LINE_H
#define PXSIM_COMMAND_LINE_H

#include <ostream>
#include <string>
#include <vector>

namespace pxsim {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Runs pxsim with the arguments after the program name; normal output goes
// to out, messages to err. Returns the exit status.
int RunCommandLine(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

}  // namespace pxsim

#endif

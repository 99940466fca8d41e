// The tool itself, apart from the entry point that differs per platform:
// the arguments come in as UTF-8 on every platform.
#ifndef VELORINCTL_TOOL_MAIN_H
#define VELORINCTL_TOOL_MAIN_H

namespace velorinctl {

// argv[0] is the program's name; the status is the process's exit status.
int ToolMain(int argc, char **argv);

}  // namespace velorinctl

#endif

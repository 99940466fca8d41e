// Names every copy of the program shares, on every platform.
#ifndef VELORIN_PROGRAM_NAMES_H
#define VELORIN_PROGRAM_NAMES_H

// The single-instance name, shared by every copy of the program.
extern const char *const kSingleInstanceName;
// The device library's file name, the same on every platform.
extern const char *const kDovraneFileName;

#endif

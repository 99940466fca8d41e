// The message shown when opening the remote fails.
#ifndef VELORIN_OPEN_ERROR_MESSAGE_H
#define VELORIN_OPEN_ERROR_MESSAGE_H

#include <string>

// "<where>-IsOpenDevice Error(Code=<lastError>)!\n", the code in signed decimal.
std::string FormatOpenError(const char *where, int lastError);

#endif

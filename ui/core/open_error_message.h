// The message shown when opening the remote fails.
#ifndef VELORIN_OPEN_ERROR_MESSAGE_H
#define VELORIN_OPEN_ERROR_MESSAGE_H

#include "res/ui_text.h"  // QT_TRANSLATE_NOOP

#include <string>

// "<where>-IsOpenDevice Error(Code=<lastError>)!\n", the code in signed decimal.
std::string FormatOpenError(const char *where, int lastError);

class DialogHost;

// The translations' form of that message: where and the code fill %1 and %2.
constexpr const char *kOpenErrorTemplate = QT_TRANSLATE_NOOP("CVelorinDlg", "%1-IsOpenDevice Error(Code=%2)!");

// The message in the host's language: the English text above exactly where
// the host has no translation, else the translation filled in.
std::string OpenErrorText(DialogHost &host, const char *where, int lastError);

#endif

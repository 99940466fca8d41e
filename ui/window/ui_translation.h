// The Qt program in the user's language: the language is chosen once at
// start from the system's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), English
// where none of them is translated.
#ifndef VELORIN_UI_TRANSLATION_H
#define VELORIN_UI_TRANSLATION_H

#include <QString>
#include <QStringList>

#include <string>

// Chooses the language for the given preferred languages (the system's when
// empty), installs the program's translation and Qt's own (the standard
// buttons of message boxes) into the application, and makes the chosen
// language the one the artwork is picked for. Installing again replaces the
// earlier language. Returns the language chosen, "" for English.
QString InstallUiTranslation(const QStringList &preferred = {});

// A slot's label in the installed language: "Unknown", or a combination
// with each key's name translated.
QString TranslateLabel(const std::string &label);

// A text shown by `context` (the .ts file's context) in the installed language.
QString TranslateUi(const char *context, const std::string &source);

#endif

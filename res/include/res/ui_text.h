// The program's texts in the user's language. The English texts are the
// source and the fallback: a text without a translation shows as it is.
#ifndef VELORIN_UI_TEXT_H
#define VELORIN_UI_TEXT_H

#include <functional>
#include <string>
#include <vector>

// Marks an English text for the translation tools (lupdate) where Qt's own
// macro is not at hand; the text itself is unchanged.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

// The translated language to use for a list of the user's preferred languages,
// most preferred first, in any of the usual spellings ("de_DE.UTF-8",
// "de-DE", "pt-BR", "zh-Hans-CN"). Each entry is tried in turn: its exact
// language and region, then its language alone (de-AT is German, pt-PT
// Brazilian Portuguese). An English entry, or none that matches, gives "":
// English. Traditional Chinese is not matched to the simplified translation.
std::string ChooseUiLanguage(const std::vector<std::string> &preferred);

// The language texts are shown in from now on ("" for English); a name
// without a catalog means English.
void SetUiLanguage(const std::string &language);
const std::string &UiLanguage();

// The translation of an English text shown by `context` in the current
// language, or the text itself.
const char *UiText(const char *context, const char *source);

// The same for a named language.
const char *CatalogText(const std::string &language, const char *context, const char *source);

// A key combination as the window shows it ("Ctrl+Shift+Page Up") with each
// key's name translated by `keyName` (context "KeyName"): the modifiers it
// starts with, then the key after them. Characters and names without a
// translation stay as they are; velorinctl and the profiles keep the table's
// own names.
std::string TranslateCombination(const std::string &text,
                                 const std::function<std::string(const std::string &)> &keyName);

// The same in the current language, from the catalog.
std::string UiCombination(const std::string &text);

// The text with %1, %2, ... replaced by the arguments, as Qt's QString::arg
// fills them.
std::string FillPlaceholders(const std::string &text, const std::vector<std::string> &arguments);

#endif

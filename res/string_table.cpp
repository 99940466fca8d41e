/*
 * Finds a fixed English text by scanning a small table, with nullptr for an unknown id.
 */
#include "res/string_table.h"

#include "res/ui_text.h"  // QT_TRANSLATE_NOOP: the texts are translated where they are shown

namespace {

struct StringEntry {
    unsigned id;
    const char *text;
};

// The macro leaves the text in English. Whoever shows it must pass the same "CVelorinDlg" context
// to UiText, which compares context and source exactly and otherwise returns the English text.
constexpr StringEntry kStrings[] = {
    {IDS_KEY_VALUE_DEFAULT, QT_TRANSLATE_NOOP("CVelorinDlg", "Key Value Default ?")},
    {IDS_KEY_VALUE_READ_ERROR, QT_TRANSLATE_NOOP("CVelorinDlg", "Key Value Read Error")},
    {IDS_KEY_VALUE_SAVE_SUCCESS, QT_TRANSLATE_NOOP("CVelorinDlg", "Key Value Save Success")},
    {IDS_KEY_VALUE_SAVE_ERROR, QT_TRANSLATE_NOOP("CVelorinDlg", "Key Value Save Error")},
    {IDS_DEVICE_NOT_FOUND, QT_TRANSLATE_NOOP("CVelorinDlg", "Device Not Found!")},
};

}  // namespace

const char *LoadResourceString(unsigned id)
{
    for (const StringEntry &entry : kStrings) {
        if (entry.id == id) return entry.text;
    }
    return nullptr;
}

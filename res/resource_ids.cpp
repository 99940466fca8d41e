/*
 * Finds the paths of built-in pictures by scanning two constant tables, bitmaps by id and icons by
 * pixel size. An id or size not in its table gives nullptr. The localised lookup starts from the
 * bitmap path and inserts a language folder only for buttons that carry a caption.
 */
#include "res/resource_ids.h"

namespace {

struct BitmapEntry {
    unsigned id;
    const char *path;
};

constexpr BitmapEntry kBitmaps[] = {
    {IDB_BACKGROUND_PX10, ":/pictures/background_px10.bgra"},
    {IDB_BACKGROUND_PX20, ":/pictures/background_px20.bgra"},
    {IDB_KEYBOX, ":/pictures/keybox.bgra"},
    {IDB_KEYBOX_SELECTED, ":/pictures/keybox_selected.bgra"},
    {IDB_DEFAULTS, ":/pictures/button_defaults.bgra"},
    {IDB_DEFAULTS_PRESSED, ":/pictures/button_defaults_pressed.bgra"},
    {IDB_LOAD, ":/pictures/button_load.bgra"},
    {IDB_LOAD_PRESSED, ":/pictures/button_load_pressed.bgra"},
    {IDB_SAVE, ":/pictures/button_save.bgra"},
    {IDB_SAVE_PRESSED, ":/pictures/button_save_pressed.bgra"},
    {IDB_FRONT_PX10, ":/pictures/front_px10.bgra"},
    {IDB_FRONT_PX20, ":/pictures/front_px20.bgra"},
    {IDB_LINEN, ":/pictures/linen.bgra"},
};

struct IconEntry {
    int size;
    const char *path;
};

constexpr IconEntry kIcons[] = {
    {16, ":/pictures/icon_16.bgra"},   {24, ":/pictures/icon_24.bgra"}, {32, ":/pictures/icon_32.bgra"},
    {48, ":/pictures/icon_48.bgra"},   {64, ":/pictures/icon_64.bgra"}, {96, ":/pictures/icon_96.bgra"},
    {128, ":/pictures/icon_128.bgra"},
};

}  // namespace

const char *BitmapResourcePath(unsigned id)
{
    for (const BitmapEntry &entry : kBitmaps) {
        if (entry.id == id) return entry.path;
    }
    return nullptr;
}

bool IsCaptionedBitmap(unsigned id)
{
    // Relies on the captioned buttons having consecutive ids. A bitmap given an id inside this
    // range would also be looked for in the language folders.
    return id >= IDB_DEFAULTS && id <= IDB_SAVE_PRESSED;
}

std::string LocalisedBitmapResourcePath(unsigned id, const std::string &language)
{
    const char *path = BitmapResourcePath(id);
    // An unknown id gives an empty string here, not nullptr.
    if (!path) return {};
    const std::string english = path;
    // An empty language means English. The language name is not checked against the pictures that
    // exist.
    if (language.empty() || !IsCaptionedBitmap(id)) return english;
    // ":/images/button_save.png" -> ":/images/de/button_save.png"
    const size_t folderEnd = english.rfind('/') + 1;
    return english.substr(0, folderEnd) + language + "/" + english.substr(folderEnd);
}

// Matches the exact size only: 20 gives nullptr, not the 24 pixel icon.
const char *IconResourcePath(int size)
{
    for (const IconEntry &entry : kIcons) {
        if (entry.size == size) return entry.path;
    }
    return nullptr;
}

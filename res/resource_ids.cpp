#include "res/resource_ids.h"

namespace {

struct BitmapEntry {
    unsigned id;
    const char *path;
};

constexpr BitmapEntry kBitmaps[] = {
    {IDB_BACKGROUND_PX10, ":/images/background_px10.png"},
    {IDB_BACKGROUND_PX20, ":/images/background_px20.png"},
    {IDB_KEYBOX, ":/images/keybox.png"},
    {IDB_KEYBOX_SELECTED, ":/images/keybox_selected.png"},
    {IDB_DEFAULTS, ":/images/button_defaults.png"},
    {IDB_DEFAULTS_PRESSED, ":/images/button_defaults_pressed.png"},
    {IDB_LOAD, ":/images/button_load.png"},
    {IDB_LOAD_PRESSED, ":/images/button_load_pressed.png"},
    {IDB_SAVE, ":/images/button_save.png"},
    {IDB_SAVE_PRESSED, ":/images/button_save_pressed.png"},
    {IDB_FRONT_PX10, ":/images/front_px10.png"},
    {IDB_FRONT_PX20, ":/images/front_px20.png"},
    {IDB_LINEN, ":/images/linen.png"},
};

struct IconEntry {
    int size;
    const char *path;
};

constexpr IconEntry kIcons[] = {
    {16, ":/images/icon_16.png"},   {24, ":/images/icon_24.png"}, {32, ":/images/icon_32.png"},
    {48, ":/images/icon_48.png"},   {64, ":/images/icon_64.png"}, {96, ":/images/icon_96.png"},
    {128, ":/images/icon_128.png"},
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
    return id >= IDB_DEFAULTS && id <= IDB_SAVE_PRESSED;
}

std::string LocalisedBitmapResourcePath(unsigned id, const std::string &language)
{
    const char *path = BitmapResourcePath(id);
    if (!path) return {};
    const std::string english = path;
    if (language.empty() || !IsCaptionedBitmap(id)) return english;
    // ":/images/button_save.png" -> ":/images/de/button_save.png"
    const size_t folderEnd = english.rfind('/') + 1;
    return english.substr(0, folderEnd) + language + "/" + english.substr(folderEnd);
}

const char *IconResourcePath(int size)
{
    for (const IconEntry &entry : kIcons) {
        if (entry.size == size) return entry.path;
    }
    return nullptr;
}

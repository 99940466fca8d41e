#include "res/string_table.h"

namespace {

struct StringEntry {
    unsigned id;
    const char *text;
};

constexpr StringEntry kStrings[] = {
    {IDS_KEY_VALUE_DEFAULT, "Key Value Default ?"},
    {IDS_KEY_VALUE_READ_ERROR, "Key Value Read Error"},
    {IDS_KEY_VALUE_SAVE_SUCCESS, "Key Value Save Success"},
    {IDS_KEY_VALUE_SAVE_ERROR, "Key Value Save Error"},
    {IDS_DEVICE_NOT_FOUND, "Device Not Found!"},
};

}  // namespace

const char *LoadResourceString(unsigned id)
{
    for (const StringEntry &entry : kStrings) {
        if (entry.id == id) return entry.text;
    }
    return nullptr;
}

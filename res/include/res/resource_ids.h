// Ids of the program's pictures and where each is stored among the Qt resources.
#ifndef VELORIN_RESOURCE_IDS_H
#define VELORIN_RESOURCE_IDS_H

#include <string>

constexpr unsigned IDR_MAINFRAME = 128;  // program icon, seven sizes
constexpr unsigned IDB_BACKGROUND_PX10 = 129;  // 600 x 400
constexpr unsigned IDB_BACKGROUND_PX20 = 130;  // 600 x 400
constexpr unsigned IDB_KEYBOX = 131;  // 182 x 31
constexpr unsigned IDB_KEYBOX_SELECTED = 133;  // 182 x 31
constexpr unsigned IDB_DEFAULTS = 134;  // 151 x 28, and its pressed form 135
constexpr unsigned IDB_DEFAULTS_PRESSED = 135;
constexpr unsigned IDB_LOAD = 136;
constexpr unsigned IDB_LOAD_PRESSED = 137;
constexpr unsigned IDB_SAVE = 138;
constexpr unsigned IDB_SAVE_PRESSED = 139;
constexpr unsigned IDB_FRONT_PX10 = 144;  // 108 x 286, magenta ground
constexpr unsigned IDB_FRONT_PX20 = 145;
constexpr unsigned IDB_LINEN = 149;  // 350 x 240

// Resource path (":/pictures/...", a picture ready to draw) of a bitmap id, or nullptr for an unknown id.
const char *BitmapResourcePath(unsigned id);

// Whether a bitmap id is one of the buttons, whose caption is part of the
// picture: each translated language has its own.
bool IsCaptionedBitmap(unsigned id);

// Resource path of a bitmap id in a translated language (":/images/de/...");
// the English path for "" and for the pictures without a caption.
std::string LocalisedBitmapResourcePath(unsigned id, const std::string &language);

// The icon's sizes, smallest first, and the resource path of one size.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 96, 128};
const char *IconResourcePath(int size);

#endif

// The picture sets: every picture but the icon is stored at the design's size and
// at twice its pixels for high-density screens ("keybox.png", "keybox@2x.png").
// A window draws with the set of the smallest scale at or above its screen's
// device pixel ratio, so pictures are brought down, never blown up.
#ifndef VELORIN_PICTURE_SCALE_H
#define VELORIN_PICTURE_SCALE_H

#include <string>

constexpr int kLargestPictureScale = 2;

// The set for a screen of device pixel ratio `ratio` (1 for 100 %, 2 for 200 %):
// 1 up to 1, else 2. An unknown ratio (0 or less) is taken as 1.
int PictureScaleForRatio(double ratio);

// A picture's resource path in the set of `scale`: "@2x" goes before the
// extension (":/images/de/button_save.png" -> ":/images/de/button_save@2x.png");
// the path itself at 1.
std::string ScaledResourcePath(const std::string &path, int scale);

#endif

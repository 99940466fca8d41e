/*
 * Turns a display ratio into an artwork scale and derives the matching bitmap's file name.
 */
#include "res/picture_scale.h"

int PictureScaleForRatio(double ratio)
{
    return ratio > 1.0 ? kLargestPictureScale : 1;
}

std::string ScaledResourcePath(const std::string &path, int scale)
{
    if (scale <= 1 || path.empty()) return path;
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder, so "a.b/c" at scale 2 becomes "a.b/c@2x".
    const size_t at = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path.size() : dot;
    return path.substr(0, at) + "@" + std::to_string(scale) + "x" + path.substr(at);
}

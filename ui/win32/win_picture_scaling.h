// Pictures brought to a screen's density once, when they are loaded: on a screen
// between the sets' densities (144 DPI: 150 %) the 2x picture is brought down in
// software, each pixel the mean of the pixels it covers. GDI's stretching would
// mix the see-through colour into the edges (a pink fringe) or drop pixels.
#ifndef VELORIN_WIN_PICTURE_SCALING_H
#define VELORIN_WIN_PICTURE_SCALING_H

#include "win_picture.h"

// A copy of `source` at width x height. `keyed`: a pixel whose sources are
// mostly the see-through colour becomes it, any other is the mean of the
// sources that are not, so edges blend as drawn and no pink is left. An empty
// picture when the source is empty or a size is not positive.
WinPicture ScalePictureTo(const WinPicture &source, int width, int height, bool keyed);

// The picture of `id` for a screen of `dpi`: from the set for it, brought to
// its design size at that density when the set's pixels do not match it.
WinPicture LoadPictureForDpi(unsigned id, int dpi, bool keyed);

#endif

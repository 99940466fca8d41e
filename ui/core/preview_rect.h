// Where the model dialog draws the preview of a bw x bh picture inside its
// frame: as tall as the frame, the picture's aspect kept, centred on the
// frame's horizontal middle, each edge truncated on its own. Both platforms'
// dialogs place their preview with it.
#ifndef VELORIN_PREVIEW_RECT_H
#define VELORIN_PREVIEW_RECT_H

#include "win32_names.h"  // RECT

// An empty rectangle when the picture has no size.
RECT ComputePreviewRect(const RECT &frame, int bitmapWidth, int bitmapHeight);

#endif

// The 600 x 400 picture of one model: header with mark and title, the remote on a light
// field with leader lines to the label boxes, and the footer band behind the buttons.
#ifndef VELORIN_ART_MODEL_PICTURE_H
#define VELORIN_ART_MODEL_PICTURE_H

#include "remote_drawing.h"

#include <QImage>

namespace art {

// `scale` pixels to each of the design's (kArtScales).
QImage drawModelPicture(Model model, int scale = 1);

// The front view alone on magenta ground, for the model selection dialog.
QImage drawFrontView(Model model, int scale = 1);

// Where the remote's frame sits in the model picture.
QPoint remoteOrigin();

}  // namespace art

#endif

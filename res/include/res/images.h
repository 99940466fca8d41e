// Loading the program's pictures and icon from the compiled-in resources.
#ifndef VELORIN_IMAGES_H
#define VELORIN_IMAGES_H

#include <QIcon>
#include <QImage>
#include <QSize>

// Registers the compiled-in pictures; safe to call more than once.
void InitVelorinResources();

// The picture of a bitmap id as stored (24-bit, magenta not yet keyed out);
// a null image for an unknown id. `scale` picks the set (res/picture_scale.h):
// the picture's device pixel ratio is its set's scale, so it draws at its size
// in the design's pixels; a picture the set lacks comes from the ordinary one.
QImage LoadResourceBitmap(unsigned id, int scale = 1);

// The width and height of a bitmap id, read from the picture's header without
// decoding it; an invalid size for an unknown id.
QSize ResourceBitmapSize(unsigned id);

// The program icon in all its sizes.
QIcon LoadProgramIcon();

#endif

// Loading the program's pictures and icon from the compiled-in resources.
#ifndef VELORIN_IMAGES_H
#define VELORIN_IMAGES_H

#include <QIcon>
#include <QImage>

// Registers the compiled-in pictures; safe to call more than once.
void InitVelorinResources();

// The picture of a bitmap id as stored (24-bit, magenta not yet keyed out);
// a null image for an unknown id.
QImage LoadResourceBitmap(unsigned id);

// The program icon in all its sizes.
QIcon LoadProgramIcon();

#endif

// Reading a resource's bytes from the module's file rather than from its
// mapped image. Copying a picture out of the mapped image leaves every page
// it touched in the process's memory for good (and the system maps whole
// runs of the neighbouring pictures with them); read from the file, the
// bytes pass through the system's file cache and only the copy stays.
#ifndef VELORIN_IMAGE_FILE_READER_H
#define VELORIN_IMAGE_FILE_READER_H

#include "win32_names.h"

#include <cstddef>

// The `size` bytes of `module`'s image that start at `mapped` (a pointer into
// the mapped image, as LockResource gives), plus `skip`, read from the
// module's file into `destination`. False when they do not lie in one of
// the image's sections as stored in the file, or the file cannot be read;
// `destination` may then hold part of them.
bool ReadFromImageFile(HMODULE module, const void *mapped, size_t skip, size_t size, void *destination);

#endif

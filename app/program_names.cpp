/*
 * Defines the constants behind the lock and the library load.
 */
#include "program_names.h"

const char *const kSingleInstanceName = "A2D57A5D-B151-49E9-BA37-9F72910E05F2";
const char *const kDovraneFileName = "Dovrane.dll";

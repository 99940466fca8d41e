// On POSIX systems the standard streams carry bytes unchanged already.
#include "standard_streams.h"

namespace velorinctl {

void PrepareStandardStreams()
{}

}  // namespace velorinctl

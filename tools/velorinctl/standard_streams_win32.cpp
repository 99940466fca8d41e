// The C runtime opens the standard streams in text mode, turning "\n" into
// "\r\n" on the way out; binary mode keeps the tool's output and an exported
// profile the same bytes as on Linux.
#include "standard_streams.h"

#include <fcntl.h>
#include <io.h>
#include <cstdio>

namespace velorinctl {

void PrepareStandardStreams()
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace velorinctl

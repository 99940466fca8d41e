// Standard input and output as profiles pass through them ("export -",
// "import -"): bytes as they are, on every platform.
#ifndef VELORINCTL_STANDARD_STREAMS_H
#define VELORINCTL_STANDARD_STREAMS_H

namespace velorinctl {

// Called once before anything is read or written.
void PrepareStandardStreams();

}  // namespace velorinctl

#endif

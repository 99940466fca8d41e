// The functions the library exports, unmangled: the ten the program needs and
// the two that hold the remote for an action; nothing else leaves it.
// Each is a call on the one library object of the process, which is made at
// first use with the bus DOVRANE_SIM chooses and the log DOVRANE_LOG asks for.
#include "Dovrane.h"
#include "backends.h"
#include "dovrane_api.h"
#include "library.h"

namespace {

dovrane::Library &ProcessLibrary()
{
    static const dovrane::Log log = dovrane::Log::FromEnvironment();
    static dovrane::Library library(dovrane::CreateDefaultBus(log), log);
    return library;
}

}  // namespace

extern "C" {

#define DOVRANE_DEFINE_EXPORT(result, name, parameters, arguments)                                                     \
    DOVRANE_API result DOVRANE_CALL name parameters                                                                    \
    {                                                                                                                  \
        return ProcessLibrary().name arguments;                                                                        \
    }
DOVRANE_EXPORTS(DOVRANE_DEFINE_EXPORT)
DOVRANE_OPTIONAL_EXPORTS(DOVRANE_DEFINE_EXPORT)
#undef DOVRANE_DEFINE_EXPORT

}  // extern "C"

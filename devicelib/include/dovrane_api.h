// The entry points of Dovrane bound by name, as a caller that loads the
// library at run time holds them (the program, and the tests that load it).
//
// DOVRANE_EXPORTS is the one list of the ten the program needs: X(result,
// name, parameters, arguments) for each. DOVRANE_OPTIONAL_EXPORTS lists, the
// same way, those it uses where the library has them: a library without them
// still binds, and the program then does without. The fields of DovraneApi,
// the binder below, the library's own export definitions and the test fakes'
// tables all come from the two lists.
#ifndef VELORIN_DOVRANE_API_H
#define VELORIN_DOVRANE_API_H

#include "Dovrane.h"

#define DOVRANE_EXPORTS(X)                                                                                             \
    X(void, RegisterDeviceNotify, (DOVRANE_WINDOW window), (window))                                                   \
    X(void, UnRegisterDeviceNotify, (void), ())                                                                        \
    X(int32_t, EnumDevice, (int32_t model), (model))                                                                   \
    X(BOOL, OpenDevice, (int32_t model, int32_t index), (model, index))                                                \
    X(void, CloseDevice, (void), ())                                                                                   \
    X(BOOL, IsOpenDevice, (void), ())                                                                                  \
    X(BOOL, IsOpenDeviceModel, (int32_t model), (model))                                                               \
    X(BOOL, IsPluginDevice, (int32_t model), (model))                                                                  \
    X(BOOL, WriteKeyData, (const uint8_t *block), (block))                                                             \
    X(BOOL, ReadKeyData, (uint8_t * block), (block))

#define DOVRANE_OPTIONAL_EXPORTS(X)                                                                                    \
    X(BOOL, BeginKeyDataAction, (void), ())                                                                            \
    X(void, EndKeyDataAction, (void), ())

struct DovraneApi {
#define DOVRANE_API_FIELD(result, name, parameters, arguments) PFN_##name name = nullptr;
    DOVRANE_EXPORTS(DOVRANE_API_FIELD)
    DOVRANE_OPTIONAL_EXPORTS(DOVRANE_API_FIELD)
#undef DOVRANE_API_FIELD
};

// Looks up all ten exports by name through lookup(const char *name), which
// answers the address or null; every name is asked, even after one is
// missing. True when all ten were found. The optional exports are looked up
// after the ten and never count: where one is missing its field stays null.
template <typename Lookup>
bool BindDovraneApi(DovraneApi &api, Lookup &&lookup)
{
    bool all = true;
#define DOVRANE_API_BIND(result, name, parameters, arguments)                                                          \
    api.name = reinterpret_cast<PFN_##name>(lookup(#name));                                                            \
    all = all && api.name != nullptr;
    DOVRANE_EXPORTS(DOVRANE_API_BIND)
#undef DOVRANE_API_BIND
#define DOVRANE_API_BIND_OPTIONAL(result, name, parameters, arguments)                                                 \
    api.name = reinterpret_cast<PFN_##name>(lookup(#name));
    DOVRANE_OPTIONAL_EXPORTS(DOVRANE_API_BIND_OPTIONAL)
#undef DOVRANE_API_BIND_OPTIONAL
    return all;
}

// Whether the library holds the remote for an action: both optional exports bound.
inline bool HasKeyDataActions(const DovraneApi &api)
{
    return api.BeginKeyDataAction != nullptr && api.EndKeyDataAction != nullptr;
}

#endif

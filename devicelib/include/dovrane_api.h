// The ten entry points of Dovrane bound by name, as a caller that loads the
// library at run time holds them (the program, and the tests that load it).
#ifndef VELORIN_DOVRANE_API_H
#define VELORIN_DOVRANE_API_H

#include "Dovrane.h"

struct DovraneApi {
    PFN_RegisterDeviceNotify RegisterDeviceNotify = nullptr;
    PFN_UnRegisterDeviceNotify UnRegisterDeviceNotify = nullptr;
    PFN_EnumDevice EnumDevice = nullptr;
    PFN_OpenDevice OpenDevice = nullptr;
    PFN_CloseDevice CloseDevice = nullptr;
    PFN_IsOpenDevice IsOpenDevice = nullptr;
    PFN_IsOpenDeviceModel IsOpenDeviceModel = nullptr;
    PFN_IsPluginDevice IsPluginDevice = nullptr;
    PFN_WriteKeyData WriteKeyData = nullptr;
    PFN_ReadKeyData ReadKeyData = nullptr;
};

#endif

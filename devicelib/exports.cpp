// The ten functions the library exports, unmangled; nothing else leaves it.
#include "Dovrane.h"
#include "device_session.h"
#include "discovery.h"
#include "key_transfer.h"
#include "notify_registration.h"

#include "device_identity.h"

namespace {

BOOL AsBool(bool value) { return value ? 1 : 0; }

}  // namespace

extern "C" {

DOVRANE_API void DOVRANE_CALL RegisterDeviceNotify(DOVRANE_WINDOW window) { dovrane::RegisterWindow(window); }

DOVRANE_API void DOVRANE_CALL UnRegisterDeviceNotify(void) { dovrane::UnregisterWindow(); }

DOVRANE_API int32_t DOVRANE_CALL EnumDevice(int32_t model)
{
    if (!dovrane::IsValidModel(model)) {
        return -1;
    }
    return dovrane::FindModelDevices(model);
}

DOVRANE_API BOOL DOVRANE_CALL OpenDevice(int32_t model, int32_t index)
{
    return AsBool(dovrane::OpenListedDevice(model, index));
}

DOVRANE_API void DOVRANE_CALL CloseDevice(void) { dovrane::CloseOpenDevice(); }

DOVRANE_API BOOL DOVRANE_CALL IsOpenDevice(void) { return AsBool(dovrane::IsDeviceOpen()); }

DOVRANE_API BOOL DOVRANE_CALL IsOpenDeviceModel(int32_t model) { return AsBool(dovrane::IsOpenAsModel(model)); }

DOVRANE_API BOOL DOVRANE_CALL IsPluginDevice(int32_t model) { return AsBool(dovrane::IsModelPresent(model)); }

DOVRANE_API BOOL DOVRANE_CALL WriteKeyData(const uint8_t *block) { return AsBool(dovrane::StoreKeyData(block)); }

DOVRANE_API BOOL DOVRANE_CALL ReadKeyData(uint8_t *block) { return AsBool(dovrane::FetchKeyData(block)); }

}  // extern "C"

// A Dovrane.dll that lacks its last export, ReadKeyData, for the start-up
// tests. The other nine answer with marks the tests can recognise.
#include <cstdint>

#define STUB_EXPORT extern "C" __attribute__((visibility("default")))

STUB_EXPORT void RegisterDeviceNotify(void *)
{}
STUB_EXPORT void UnRegisterDeviceNotify()
{}
STUB_EXPORT int32_t EnumDevice(int32_t model)
{
    return 40 + model;
}
STUB_EXPORT int32_t OpenDevice(int32_t, int32_t)
{
    return 0;
}
STUB_EXPORT void CloseDevice()
{}
STUB_EXPORT int32_t IsOpenDevice()
{
    return 0;
}
STUB_EXPORT int32_t IsOpenDeviceModel(int32_t)
{
    return 0;
}
STUB_EXPORT int32_t IsPluginDevice(int32_t)
{
    return 0;
}
STUB_EXPORT int32_t WriteKeyData(const uint8_t *)
{
    return 0;
}

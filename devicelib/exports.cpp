// The ten functions the library exports, unmangled; nothing else leaves it.
// No C++ exception may cross into the C caller: a failure inside (memory
// exhausted, a backend that throws) is answered like any other failure.
#include "Dovrane.h"
#include "device_identity.h"
#include "device_session.h"
#include "discovery.h"
#include "key_transfer.h"
#include "notify_registration.h"

#include <utility>

namespace {

BOOL AsBool(bool value) { return value ? 1 : 0; }

template <typename Call>
auto AnswerOr(decltype(std::declval<Call>()()) failure, Call call) noexcept
{
    try {
        return call();
    } catch (...) {
        return failure;
    }
}

template <typename Call>
void RunGuarded(Call call) noexcept
{
    try {
        call();
    } catch (...) {
        // Nothing to answer; the state stays as far as the call got.
    }
}

}  // namespace

extern "C" {

DOVRANE_API void DOVRANE_CALL RegisterDeviceNotify(DOVRANE_WINDOW window)
{
    RunGuarded([&] { dovrane::RegisterWindow(window); });
}

DOVRANE_API void DOVRANE_CALL UnRegisterDeviceNotify(void)
{
    RunGuarded([] { dovrane::UnregisterWindow(); });
}

DOVRANE_API int32_t DOVRANE_CALL EnumDevice(int32_t model)
{
    if (!dovrane::IsValidModel(model)) {
        return -1;
    }
    // Out of memory part way: 0, and the paths listed so far stay listed.
    return AnswerOr(0, [&] { return dovrane::FindModelDevices(model); });
}

DOVRANE_API BOOL DOVRANE_CALL OpenDevice(int32_t model, int32_t index)
{
    return AnswerOr(0, [&] { return AsBool(dovrane::OpenListedDevice(model, index)); });
}

DOVRANE_API void DOVRANE_CALL CloseDevice(void)
{
    RunGuarded([] { dovrane::CloseOpenDevice(); });
}

DOVRANE_API BOOL DOVRANE_CALL IsOpenDevice(void) { return AsBool(dovrane::IsDeviceOpen()); }

DOVRANE_API BOOL DOVRANE_CALL IsOpenDeviceModel(int32_t model) { return AsBool(dovrane::IsOpenAsModel(model)); }

DOVRANE_API BOOL DOVRANE_CALL IsPluginDevice(int32_t model)
{
    return AnswerOr(0, [&] { return AsBool(dovrane::IsModelPresent(model)); });
}

DOVRANE_API BOOL DOVRANE_CALL WriteKeyData(const uint8_t *block)
{
    return AnswerOr(0, [&] { return AsBool(dovrane::StoreKeyData(block)); });
}

DOVRANE_API BOOL DOVRANE_CALL ReadKeyData(uint8_t *block)
{
    return AnswerOr(0, [&] { return AsBool(dovrane::FetchKeyData(block)); });
}

}  // extern "C"

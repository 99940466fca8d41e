#include "setupapi_snapshot.h"

#include "hid_api.h"

#include <memory>

namespace dovrane::windows {

namespace {

// Present interfaces only, listed by interface class (0x12).
constexpr DWORD kSnapshotFlags = DIGCF_PRESENT | DIGCF_DEVICEINTERFACE;

struct DeviceInfoListCloser {
    void operator()(HDEVINFO list) const { SetupDiDestroyDeviceInfoList(list); }
};
using DeviceInfoList = std::unique_ptr<void, DeviceInfoListCloser>;

// The path of one interface; nullopt when its detail cannot be fetched.
std::optional<std::string> InterfacePath(HDEVINFO list, SP_DEVICE_INTERFACE_DATA &item)
{
    DWORD required = 0;
    SetupDiGetDeviceInterfaceDetailA(list, &item, nullptr, 0, &required, nullptr);
    if (required < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A)) return std::nullopt;
    // Sized as SetupAPI asks, so that no path is cut short. Throws when
    // memory is exhausted: the library answers 0 and the list is released.
    std::unique_ptr<DWORD[]> storage(new DWORD[(required + sizeof(DWORD) - 1) / sizeof(DWORD)]);
    auto *detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A *>(storage.get());
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);
    if (!SetupDiGetDeviceInterfaceDetailA(list, &item, detail, required, nullptr, nullptr)) return std::nullopt;
    return std::string(detail->DevicePath);
}

}  // namespace

std::optional<std::vector<std::string>> ListHidInterfacePaths()
{
    GUID hidClass;
    HidD_GetHidGuid(&hidClass);
    HDEVINFO raw = SetupDiGetClassDevsA(&hidClass, nullptr, nullptr, kSnapshotFlags);
    if (raw == INVALID_HANDLE_VALUE) return std::nullopt;
    const DeviceInfoList list(raw);

    std::vector<std::string> paths;
    for (DWORD index = 0;; ++index) {
        SP_DEVICE_INTERFACE_DATA item{};
        item.cbSize = sizeof item;
        if (!SetupDiEnumDeviceInterfaces(raw, nullptr, &hidClass, index, &item))
            break;  // ERROR_NO_MORE_ITEMS: the walk is done
        if (auto path = InterfacePath(raw, item)) paths.push_back(std::move(*path));
    }
    return paths;
}

}  // namespace dovrane::windows

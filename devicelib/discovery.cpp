#include "discovery.h"

#include "device_identity.h"

namespace dovrane {

namespace {

// The match rule, tested in this order and each test only after the earlier
// ones passed, so that an interface of another device is asked no more than
// needed: vendor, product, interface number, readable capabilities.
bool IsKeyDataInterfaceOf(HidQueryHandle &handle, uint16_t productId)
{
    uint16_t vendorId = 0;
    uint16_t foundProductId = 0;
    if (!handle.GetAttributes(vendorId, foundProductId)) {
        return false;
    }
    if (vendorId != kRemoteVendorId) {
        return false;
    }
    if (foundProductId != productId) {
        return false;
    }
    if (handle.InterfaceNumber() != kKeyDataInterfaceNumber) {
        return false;
    }
    return handle.CapabilitiesReadable();
}

}  // namespace

bool ListModelInterfaces(HidBus &bus, uint16_t productId, std::vector<std::string> &list)
{
    list.clear();
    const std::optional<std::vector<std::string>> snapshot = bus.SnapshotInterfaces();
    if (!snapshot) {
        return false;
    }
    for (const std::string &path : *snapshot) {
        // The query handle is closed at the end of each step, match or not.
        const std::unique_ptr<HidQueryHandle> handle = bus.OpenForQuery(path);
        if (!handle || !IsKeyDataInterfaceOf(*handle, productId)) {
            continue;
        }
        list.push_back(path);
        if (list.size() == kMaxPathsPerModel) {
            break;
        }
    }
    return true;
}

}  // namespace dovrane

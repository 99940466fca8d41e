/*
 * Identifies one interface from two sources: the open handle answers for attributes and
 * capabilities, the stored path for the interface number.
 */
#include "hid_query.h"

#include "interface_number.h"

namespace dovrane::windows {

WinQueryHandle::WinQueryHandle(UniqueHandle handle, std::string path)
    : m_handle(std::move(handle)), m_path(std::move(path))
{}

bool WinQueryHandle::GetAttributes(uint16_t &vendorId, uint16_t &productId)
{
    HIDD_ATTRIBUTES attributes{};
    attributes.Size = sizeof attributes;
    // On failure both outputs keep the caller's values.
    if (!HidD_GetAttributes(m_handle.Get(), &attributes)) return false;
    vendorId = attributes.VendorID;
    productId = attributes.ProductID;
    return true;
}

int WinQueryHandle::InterfaceNumber()
{
    return InterfaceNumberFromPath(m_path);
}

bool WinQueryHandle::CapabilitiesReadable()
{
    PHIDP_PREPARSED_DATA preparsed = nullptr;
    if (!HidD_GetPreparsedData(m_handle.Get(), &preparsed)) return false;
    HIDP_CAPS caps{};
    const NTSTATUS status = HidP_GetCaps(preparsed, &caps);
    // Freed before the status is judged, so a failed HidP_GetCaps does not leak it.
    HidD_FreePreparsedData(preparsed);
    return status == HIDP_STATUS_SUCCESS;
}

}  // namespace dovrane::windows

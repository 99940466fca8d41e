// One HID interface opened for query only: its attributes, its interface
// number and whether its capabilities can be read.
#ifndef DOVRANE_WINDOWS_HID_QUERY_H
#define DOVRANE_WINDOWS_HID_QUERY_H

#include "hid_bus.h"
#include "unique_handle.h"

#include <string>

namespace dovrane::windows {

class WinQueryHandle final : public HidQueryHandle {
public:
    WinQueryHandle(UniqueHandle handle, std::string path);

    // HidD_GetAttributes.
    bool GetAttributes(uint16_t &vendorId, uint16_t &productId) override;
    // From the "&mi_" of the path.
    int InterfaceNumber() override;
    // HidD_GetPreparsedData and HidP_GetCaps succeed.
    bool CapabilitiesReadable() override;

private:
    UniqueHandle m_handle;
    std::string m_path;
};

}  // namespace dovrane::windows

#endif

// The virtual interfaces plugged into pxsim, by ID, and their saved form.
#ifndef PXSIM_DEVICE_TABLE_H
#define PXSIM_DEVICE_TABLE_H

#include "virtual_device.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pxsim {

class DeviceTable {
public:
    // Most interfaces plugged at once.
    static constexpr std::size_t kMaxDevices = 10000;

    // Plugs a new interface with the next unused ID; a key data interface
    // starts with its model's factory block. nullopt when the table is full.
    std::optional<uint32_t> Plug(const Identity &identity);
    bool Unplug(uint32_t id);
    std::vector<uint32_t> UnplugAll();

    VirtualDevice *Find(uint32_t id);
    const std::map<uint32_t, VirtualDevice> &Devices() const { return m_devices; }
    uint32_t NextId() const { return m_nextId; }

    // The saved form keeps every plugged interface with its ID and block, and
    // the next ID, so that IDs are not reused after a restart. Faults and
    // logs are not kept.
    std::string Serialize() const;
    static std::optional<DeviceTable> Parse(const std::string &text, std::string &error);

private:
    std::map<uint32_t, VirtualDevice> m_devices;  // ordered by ID: plug order
    uint32_t m_nextId = 1;
};

}  // namespace pxsim

#endif

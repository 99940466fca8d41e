/*
 * Holds the plugged devices by ID and converts the table to and from the text of a state file.
 * Plug hands out IDs from a counter that is saved with the devices, so an ID isn't reused after an
 * unplug or a reload. Serialize writes a header, the counter and one line per device; Parse reads
 * the same form and returns a table only if all of it is consistent.
 */
#include "device_table.h"

#include "sim_protocol.h"

#include <limits>
#include <sstream>

namespace pxsim {

namespace {

constexpr const char *kStateHeader = "pxsim-state 1";
constexpr std::string_view kNextIdWord = "next-id";
constexpr std::string_view kDeviceWord = "device";
constexpr std::string_view kNoBlock = "-";

}  // namespace

std::optional<uint32_t> DeviceTable::Plug(const Identity &identity)
{
    // Refusing at the largest value keeps the counter from wrapping round to IDs already given
    // out.
    if (m_devices.size() >= kMaxDevices || m_nextId == std::numeric_limits<uint32_t>::max()) return std::nullopt;
    uint32_t id = m_nextId++;
    // An identity without a factory block starts with a default KeyBlock.
    m_devices.emplace(id, VirtualDevice(id, identity, FactoryBlock(identity).value_or(KeyBlock{})));
    return id;
}

bool DeviceTable::Unplug(uint32_t id)
{
    return m_devices.erase(id) == 1;
}

std::vector<uint32_t> DeviceTable::UnplugAll()
{
    // The IDs are gathered before clear() destroys the entries. The counter is left alone.
    std::vector<uint32_t> ids;
    for (const auto &entry : m_devices)
        ids.push_back(entry.first);
    m_devices.clear();
    return ids;
}

// The pointer leads into the table, so it must not be used once that device is unplugged.
VirtualDevice *DeviceTable::Find(uint32_t id)
{
    auto it = m_devices.find(id);
    return it == m_devices.end() ? nullptr : &it->second;
}

std::string DeviceTable::Serialize() const
{
    std::string text = std::string(kStateHeader) + "\n";
    text += std::string(kNextIdWord) + " " + std::to_string(m_nextId) + "\n";
    for (const auto &[id, device] : m_devices) {
        InterfaceRecord record;
        record.id = id;
        record.vendorId = device.GetIdentity().vendorId;
        record.productId = device.GetIdentity().productId;
        record.interfaceNumber = device.GetIdentity().interfaceNumber;
        record.capabilitiesReadable = device.GetIdentity().capabilitiesReadable;
        // The record's fault field carries the key block in the state file, or "-" for an
        // interface without one. An active fault is therefore not saved.
        record.fault = CarriesKeyData(device.GetIdentity())
                           ? HexBytes(device.Block().data(), device.Block().size(), false)
                           : std::string(kNoBlock);
        text += std::string(kDeviceWord) + " " + FormatInterfaceRecord(record) + "\n";
    }
    return text;
}

std::optional<DeviceTable> DeviceTable::Parse(const std::string &text, std::string &error)
{
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    // Captures lineNumber by reference, so each message names the line being read at that moment.
    auto fail = [&](const std::string &what) {
        error = "line " + std::to_string(lineNumber) + ": " + what;
        return std::nullopt;
    };
    // Filled locally, so an error partway through never yields a half-loaded table.
    DeviceTable table;
    bool sawHeader = false;
    bool sawNextId = false;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (!sawHeader) {
            if (line != kStateHeader) return fail("not a pxsim state file");
            sawHeader = true;
            continue;
        }
        auto words = SplitWords(line);
        if (words.size() == 2 && words[0] == kNextIdWord) {
            auto next = ParseId(words[1]);
            if (!next) return fail("bad next ID");
            table.m_nextId = *next;
            sawNextId = true;
        } else if (words.size() == 7 && words[0] == kDeviceWord) {
            auto record = ParseInterfaceRecord(std::string_view(line).substr(kDeviceWord.size() + 1));
            if (!record) return fail("bad device record");
            Identity identity{record->vendorId, record->productId, record->interfaceNumber,
                              record->capabilitiesReadable};
            KeyBlock block{};
            if (CarriesKeyData(identity)) {
                auto bytes = ParseHexBytes(record->fault, kBlockLength);
                if (!bytes || bytes->size() != kBlockLength) return fail("bad key block");
                std::copy(bytes->begin(), bytes->end(), block.begin());
            } else if (record->fault != kNoBlock) {
                return fail("key block on an interface that holds none");
            }
            // Checked explicitly because emplace would silently keep the first device and drop the
            // second.
            if (table.m_devices.count(record->id) != 0) return fail("device ID twice");
            if (table.m_devices.size() >= kMaxDevices) return fail("too many devices");
            table.m_devices.emplace(record->id, VirtualDevice(record->id, identity, block));
        } else if (!line.empty()) {
            return fail("unknown entry");
        }
    }
    // Only reached without a header if there were no lines, so the message carries no line number.
    if (!sawHeader) {
        error = "empty state file";
        return std::nullopt;
    }
    if (!sawNextId) return fail("next ID missing");
    // Tested after the loop because next-id may stand before or after the devices. The last key is
    // the highest: with device 5 present, next-id must be at least 6, or Plug could hand out an ID
    // already in use.
    if (!table.m_devices.empty() && table.m_devices.rbegin()->first >= table.m_nextId) {
        return fail("next ID not above every device ID");
    }
    return table;
}

}  // namespace pxsim

// The command requests of pxsim's server: list, plug, unplug, keys, fault,
// log, and the two that turn a connection into a device channel or an event
// subscription.
#include "server.h"

#include "sim_protocol.h"

#include <algorithm>

namespace pxsim {

namespace {

std::string Error(const std::string &message)
{
    return "err " + message + "\n";
}

// With no value this is the bare "ok" line, which also ends the replies made of "data" lines.
std::string Ok(const std::string &value = std::string())
{
    return value.empty() ? "ok\n" : "ok " + value + "\n";
}

// A word of the request repeated in an error reply, cut short so that the
// reply stays within the line limit however long the word was (a longer line
// would be dropped by the client, which then waits for a reply in vain).
std::string Echo(std::string_view word)
{
    constexpr std::size_t kMaxEchoed = 64;
    // A word of 64 characters comes back whole; one of 65 becomes its first 64 and "...", 67 in
    // all.
    if (word.size() <= kMaxEchoed) return std::string(word);
    return std::string(word.substr(0, kMaxEchoed)) + "...";
}

std::string NoSuchDevice(std::string_view id)
{
    return Error("no such device " + Echo(id));
}

}  // namespace

// Returns the whole reply, which HandleLine queues on the asking connection; words must hold at
// least one entry. Each request is matched together with its word count, so a known name with the
// wrong count falls through to the end. Changes to the table set m_dirty, here or in UnplugDevice,
// and Run saves before it flushes the reply.
std::string Server::HandleCommand(uint64_t serial, const std::vector<std::string_view> &words)
{
    const std::string_view request = words[0];
    const std::size_t count = words.size();
    // Null both for text that is no ID and for an ID not plugged in, so the two get the same
    // error.
    auto findDevice = [&](std::string_view text) -> VirtualDevice * {
        auto id = ParseId(text);
        return id ? m_devices.Find(*id) : nullptr;
    };

    if (request == "ping" && count == 1) return Ok("pxsim");

    if (request == "list" && count == 1) {
        std::string reply;
        for (const auto &[id, device] : m_devices.Devices()) {
            InterfaceRecord record{id,
                                   device.GetIdentity().vendorId,
                                   device.GetIdentity().productId,
                                   device.GetIdentity().interfaceNumber,
                                   device.GetIdentity().capabilitiesReadable,
                                   FormatFault(device.GetFault())};
            reply += "data " + FormatInterfaceRecord(record) + "\n";
        }
        return reply + Ok();
    }

    if (request == "plug" && count == 5) {
        auto vendor = ParseHex16(words[1]);
        auto product = ParseHex16(words[2]);
        auto number = ParseInterfaceNumber(words[3]);
        bool capsValid = words[4] == "0" || words[4] == "1";
        if (!vendor || !product || !number || !capsValid) {
            return Error("plug takes: <vendor hex> <product hex> <interface -1..255> <caps 0|1>");
        }
        Identity identity{*vendor, *product, *number, words[4] == "1"};
        auto id = m_devices.Plug(identity);
        if (!id) return Error("no room for another device");
        m_dirty = true;
        // Sent once the device is in the table, so a client that reacts to the event by opening
        // the ID can find it.
        Broadcast("arrive " + DevicePath(*id) + "\n");
        return Ok(std::to_string(*id));
    }

    if (request == "unplug" && count == 2) {
        if (words[1] == "all") {
            // The table is already emptied here; UnplugDevice needs just the ID to break channels,
            // drop late answers and tell subscribers. With nothing plugged in the loop does
            // nothing and the reply is still "ok".
            for (uint32_t id : m_devices.UnplugAll())
                UnplugDevice(id);
            return Ok();
        }
        auto id = ParseId(words[1]);
        if (!id || !m_devices.Find(*id)) return NoSuchDevice(words[1]);
        m_devices.Unplug(*id);
        // Also sets m_dirty, which is why this branch does not.
        UnplugDevice(*id);
        return Ok();
    }

    if (request == "keys" && (count == 2 || count == 3)) {
        VirtualDevice *device = findDevice(words[1]);
        if (!device) return NoSuchDevice(words[1]);
        if (!CarriesKeyData(device->GetIdentity()))
            return Error("device " + std::string(words[1]) + " holds no key data");
        if (count == 2) return Ok(HexBytes(device->Block().data(), device->Block().size(), false));
        auto bytes = ParseHexBytes(words[2], kBlockLength);
        // The limit passed to ParseHexBytes does not rule out a shorter block, hence the exact
        // check; the copy below relies on it to fill the block completely.
        if (!bytes || bytes->size() != kBlockLength) return Error("a key block is 32 hex digits");
        KeyBlock block;
        std::copy(bytes->begin(), bytes->end(), block.begin());
        device->SetBlock(block);
        // Saved in this loop turn, unlike a block stored through a device channel, which may wait
        // for kDeferredSaveDelay.
        m_dirty = true;
        return Ok();
    }

    if (request == "fault" && count == 3) {
        VirtualDevice *device = findDevice(words[1]);
        if (!device) return NoSuchDevice(words[1]);
        auto fault = ParseFault(words[2]);
        if (!fault) {
            return Error("unknown fault " + Echo(words[2]) +
                         " (none, silent, late=MS, bad-ack, bad-crc, crc-swapped, short, unplug-on-request)");
        }
        // Leaves m_dirty alone, as faults are not part of the saved state.
        device->SetFault(*fault);
        return Ok();
    }

    if (request == "log" && count == 2) {
        VirtualDevice *device = findDevice(words[1]);
        if (!device) return NoSuchDevice(words[1]);
        std::string reply;
        for (const std::string &line : device->Log())
            reply += "data " + line + "\n";
        return reply + Ok();
    }

    if (request == "open" && count == 2) {
        VirtualDevice *device = findDevice(words[1]);
        if (!device) return NoSuchDevice(words[1]);
        Connection &connection = m_connections.at(serial);
        // One way: every later line on this connection, even one that arrived in the same read,
        // goes to HandleOutputReport, and no request turns it back.
        connection.role = Role::Device;
        // The ID is kept, not the pointer, since the device can be unplugged while the channel is
        // open; each report looks it up again.
        connection.deviceId = device->Id();
        return Ok();
    }

    if (request == "subscribe" && count == 1) {
        // Events from before this point are not replayed, and later lines from this client get an
        // error.
        m_connections.at(serial).role = Role::Subscriber;
        return Ok();
    }

    // Tells a wrong count from an unknown name: "plug" with two words ends here as a wrong number
    // of arguments. A new request needs its name in this list too, or a wrong count is reported as
    // "unknown request".
    static const char *const kKnown[] = {"ping", "list", "plug", "unplug", "keys", "fault", "log", "open", "subscribe"};
    for (const char *known : kKnown) {
        if (request == known) return Error("wrong number of arguments for " + std::string(request));
    }
    return Error("unknown request");
}

}  // namespace pxsim

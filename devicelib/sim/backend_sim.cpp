// Dovrane's sim backend: the HID bus as pxsim presents it. A snapshot is one
// "list" request; query handles answer from that snapshot; each open device
// and the hot-plug subscription are connections of their own.
#include "backends.h"

#include "sim_channel.h"
#include "sim_device.h"
#include "sim_notify.h"

#include <cerrno>
#include <unordered_map>

namespace dovrane {

namespace {

class SimQueryHandle final : public HidQueryHandle {
public:
    explicit SimQueryHandle(const pxsim::InterfaceRecord &record) : m_record(record) {}
    bool GetAttributes(uint16_t &vendorId, uint16_t &productId) override
    {
        vendorId = m_record.vendorId;
        productId = m_record.productId;
        return true;
    }
    int InterfaceNumber() override { return m_record.interfaceNumber; }
    bool CapabilitiesReadable() override { return m_record.capabilitiesReadable; }

private:
    pxsim::InterfaceRecord m_record;
};

class SimBus final : public HidBus {
public:
    explicit SimBus(pxsim::Endpoint endpoint) : m_endpoint(std::move(endpoint)) {}

    std::optional<std::vector<std::string>> SnapshotInterfaces() override
    {
        m_snapshot.clear();
        sim::SimChannel channel(m_endpoint);
        if (!channel.Valid()) return std::nullopt;
        auto reply = channel.Request("list");
        if (!reply || !reply->ok) return std::nullopt;
        std::vector<std::string> paths;
        paths.reserve(reply->data.size());
        for (const std::string &line : reply->data) {
            auto record = pxsim::ParseInterfaceRecord(line);
            if (!record) continue;
            std::string path = pxsim::DevicePath(record->id);
            paths.push_back(path);
            m_snapshot.emplace(std::move(path), *record);
        }
        return paths;
    }

    std::unique_ptr<HidQueryHandle> OpenForQuery(const std::string &path) override
    {
        auto it = m_snapshot.find(path);
        if (it == m_snapshot.end()) return nullptr;
        return std::make_unique<SimQueryHandle>(it->second);
    }

    std::unique_ptr<HidDevice> OpenForIo(const std::string &path) override
    {
        auto id = pxsim::ParseDevicePath(path);
        if (!id) {
            errno = ENOENT;
            return nullptr;
        }
        return sim::SimDevice::Open(m_endpoint, *id);
    }

    std::unique_ptr<HidNotifyRegistration> RegisterNotify(DOVRANE_WINDOW window, const Log &log) override
    {
        return sim::RegisterSimNotify(m_endpoint, window, log);
    }

private:
    pxsim::Endpoint m_endpoint;
    // What the last snapshot said of each interface, by path.
    std::unordered_map<std::string, pxsim::InterfaceRecord> m_snapshot;
};

}  // namespace

std::unique_ptr<HidBus> CreateSimBus(const std::string &endpoint, const Log &log)
{
    std::string problem;
    auto parsed = pxsim::ParseEndpoint(endpoint.empty() ? pxsim::DefaultSocketPath() : endpoint, problem);
    if (!parsed) {
        // The variable was set on purpose, so say what is wrong with it whether
        // or not events are logged; the library then sees no remote at all.
        log.Note(std::string(kLogPrefix) + pxsim::kSocketEnvironmentVariable + ": " + problem +
                 "; no simulated remote is used");
        return nullptr;
    }
    return std::make_unique<SimBus>(std::move(*parsed));
}

}  // namespace dovrane

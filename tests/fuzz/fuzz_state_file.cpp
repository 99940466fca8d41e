// pxsim's state file as the server loads it at start: read whole through
// ReadWholeFile (from an in-memory file), then DeviceTable::Parse. A table
// that loads is one the server could have saved: IDs below the next ID, at
// most kMaxDevices interfaces, and saving it and loading that again gives the
// same table. A refusal always says where.
#include "device_table.h"
#include "fuzz_support.h"
#include "state_file.h"

#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// One in-memory file for every input, named through /proc/self/fd.
class MemoryFile {
public:
    MemoryFile() : m_fd(memfd_create("pxsim-state", MFD_CLOEXEC))
    {
        FUZZ_CHECK(m_fd >= 0);
        m_path = "/proc/self/fd/" + std::to_string(m_fd);
    }
    void Fill(std::string_view content)
    {
        FUZZ_CHECK(ftruncate(m_fd, 0) == 0);
        std::size_t written = 0;
        while (written < content.size()) {
            const ssize_t n =
                pwrite(m_fd, content.data() + written, content.size() - written, static_cast<off_t>(written));
            FUZZ_CHECK(n > 0);
            written += static_cast<std::size_t>(n);
        }
    }
    const std::string &Path() const { return m_path; }

private:
    int m_fd;
    std::string m_path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    static MemoryFile file;
    const std::string_view input = velorin::fuzz::AsText(data, size);
    file.Fill(input);
    std::string content;
    std::string error;
    FUZZ_CHECK(pxsim::ReadWholeFile(file.Path(), content, error) == pxsim::ReadStatus::Ok);
    FUZZ_CHECK(content == input);

    const auto table = pxsim::DeviceTable::Parse(content, error);
    if (!table) {
        FUZZ_CHECK(error == "empty state file" || error.rfind("line ", 0) == 0);
        return 0;
    }
    FUZZ_CHECK(table->Devices().size() <= pxsim::DeviceTable::kMaxDevices);
    for (const auto &[id, device] : table->Devices()) {
        FUZZ_CHECK(id >= 1 && id < table->NextId());
        FUZZ_CHECK(device.Id() == id);
        if (!pxsim::CarriesKeyData(device.GetIdentity())) {
            FUZZ_CHECK(device.Block() == pxsim::KeyBlock{});
        }
    }
    const std::string saved = table->Serialize();
    std::string reloadError;
    const auto reloaded = pxsim::DeviceTable::Parse(saved, reloadError);
    FUZZ_CHECK(reloaded);
    FUZZ_CHECK(reloaded->Serialize() == saved);
    FUZZ_CHECK(reloaded->NextId() == table->NextId());
    FUZZ_CHECK(reloaded->Devices().size() == table->Devices().size());
    for (const auto &[id, device] : table->Devices()) {
        const auto it = reloaded->Devices().find(id);
        FUZZ_CHECK(it != reloaded->Devices().end());
        FUZZ_CHECK(it->second.GetIdentity() == device.GetIdentity());
        FUZZ_CHECK(it->second.Block() == device.Block());
    }
    return 0;
}

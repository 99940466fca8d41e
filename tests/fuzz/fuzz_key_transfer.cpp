// Dovrane's answer checks of the 25-byte key data exchange, through the
// library object's WriteKeyData and ReadKeyData (what the exports call) and
// the transfer code behind them. The open remote is a HidDevice of this
// target, on a bus of one PX-10, that answers with the input.
//
// Input: byte 0 chooses the call and how the exchange goes (bit 0: store,
// else fetch; bits 1-2: 2 the read times out, 3 it fails, else it completes;
// bit 3: the send fails). Bytes 1-16 are the caller's block (padded with
// zeros). What follows is what the remote delivers, at most one report; the
// device writes it into the read buffer whatever the read's outcome, as a
// backend might before it gives up.
#include "Dovrane.h"
#include "device_identity.h"
#include "fuzz_support.h"
#include "hid_bus.h"
#include "library.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

using velorin::fuzz::AsText;

// CRC-16/CMS, table-driven: written apart from the library's bitwise one so
// that the two check each other.
class Crc16Cms {
public:
    Crc16Cms()
    {
        for (unsigned i = 0; i < 256; ++i) {
            unsigned c = i << 8;
            for (int bit = 0; bit < 8; ++bit) {
                c = (c & 0x8000U) != 0 ? (c << 1) ^ 0x8005U : c << 1;
            }
            m_table[i] = static_cast<uint16_t>(c);
        }
        // The catalogue's check value of CRC-16/CMS.
        FUZZ_CHECK(Of(reinterpret_cast<const uint8_t *>("123456789"), 9) == 0xAEE7);
    }
    uint16_t Of(const uint8_t *data, std::size_t length) const
    {
        uint16_t crc = 0xFFFF;
        for (std::size_t i = 0; i < length; ++i) {
            crc = static_cast<uint16_t>((crc << 8) ^ m_table[((crc >> 8) ^ data[i]) & 0xFF]);
        }
        return crc;
    }

private:
    std::array<uint16_t, 256> m_table{};
};

enum class Step {
    Discard,
    Send,
    Read
};

class AnsweringDevice final : public dovrane::HidDevice {
public:
    AnsweringDevice(std::string_view delivered, dovrane::ReadResult result, bool sendFails)
        : m_delivered(delivered), m_result(result), m_sendFails(sendFails)
    {}

    void DiscardQueuedInput() override { steps.push_back(Step::Discard); }

    bool SendOutputReport(const uint8_t *report, std::size_t length) override
    {
        steps.push_back(Step::Send);
        sent.assign(report, report + length);
        return !m_sendFails;
    }

    dovrane::ReadOutcome ReadInputReport(uint8_t *buffer, std::size_t length, int timeoutMs) override
    {
        steps.push_back(Step::Read);
        waitMs = timeoutMs;
        readLength = length;
        const std::size_t delivered = std::min(length, m_delivered.size());
        std::memcpy(buffer, m_delivered.data(), delivered);
        return {m_result, m_result == dovrane::ReadResult::Completed ? delivered : 0};
    }

    std::vector<Step> steps;
    std::vector<uint8_t> sent;
    int waitMs = -1;
    std::size_t readLength = 0;

private:
    std::string_view m_delivered;
    dovrane::ReadResult m_result;
    bool m_sendFails;
};

// A bus with one PX-10 key data interface, which opens as the device given.
class OneRemoteBus final : public dovrane::HidBus {
public:
    explicit OneRemoteBus(std::unique_ptr<dovrane::HidDevice> device) : m_device(std::move(device)) {}

    std::optional<std::vector<std::string>> SnapshotInterfaces() override { return std::vector<std::string>{"fuzz"}; }
    std::unique_ptr<dovrane::HidQueryHandle> OpenForQuery(const std::string &) override
    {
        return std::make_unique<Px10Query>();
    }
    std::unique_ptr<dovrane::HidDevice> OpenForIo(const std::string &) override { return std::move(m_device); }
    std::unique_ptr<dovrane::HidNotifyRegistration> RegisterNotify(DOVRANE_WINDOW, const dovrane::Log &) override
    {
        return nullptr;
    }

private:
    struct Px10Query final : dovrane::HidQueryHandle {
        bool GetAttributes(uint16_t &vendorId, uint16_t &productId) override
        {
            vendorId = 0x0EF5;
            productId = 0x3013;
            return true;
        }
        int InterfaceNumber() override { return 1; }
        bool CapabilitiesReadable() override { return true; }
    };
    std::unique_ptr<dovrane::HidDevice> m_device;
};

constexpr std::size_t kBlock = dovrane::kKeyDataBlockLength;
constexpr std::size_t kReport = dovrane::kReportLength;

void CheckRequest(const std::vector<uint8_t> &sent, bool store, const uint8_t *block, const Crc16Cms &crc)
{
    FUZZ_CHECK(sent.size() == kReport);
    const uint8_t header[] = {0x00, 0x1B, static_cast<uint8_t>(store ? 0x01 : 0x02), 0x00, 0x00, 0x10, 0x10};
    FUZZ_CHECK(std::equal(std::begin(header), std::end(header), sent.begin()));
    if (store) {
        const uint16_t expected = crc.Of(block, kBlock);
        FUZZ_CHECK(sent[7] == (expected >> 8) && sent[8] == (expected & 0xFF));
        FUZZ_CHECK(std::equal(block, block + kBlock, sent.begin() + 9));
    } else {
        FUZZ_CHECK(std::all_of(sent.begin() + 7, sent.end(), [](uint8_t b) { return b == 0; }));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    static const Crc16Cms crc;
    if (size == 0) {
        return 0;
    }
    const uint8_t control = data[0];
    const bool store = (control & 0x01) != 0;
    const int readCase = (control >> 1) & 0x03;
    const dovrane::ReadResult result = readCase == 2   ? dovrane::ReadResult::TimedOut
                                       : readCase == 3 ? dovrane::ReadResult::Failed
                                                       : dovrane::ReadResult::Completed;
    const bool sendFails = (control & 0x08) != 0;

    std::array<uint8_t, kBlock> callerBlock{};
    const std::size_t blockBytes = std::min(size - 1, kBlock);
    std::copy_n(data + 1, blockBytes, callerBlock.begin());
    const std::string_view delivered = AsText(data + 1 + blockBytes, size - 1 - blockBytes);

    // What the remote's answer is worth, read as the library must read it:
    // bytes it did not deliver count as zero.
    std::array<uint8_t, kReport> answer{};
    std::copy_n(delivered.begin(), std::min(delivered.size(), kReport), answer.begin());
    const bool completed = !sendFails && result == dovrane::ReadResult::Completed;
    const bool acknowledged = answer[17] == 0x1B && answer[18] == 0x00 && answer[19] == 0xFA;
    const bool crcMatches = crc.Of(answer.data() + 1, kBlock) == (answer[23] | answer[24] << 8);

    auto owned = std::make_unique<AnsweringDevice>(delivered, result, sendFails);
    AnsweringDevice &device = *owned;
    OneRemoteBus bus(std::move(owned));
    dovrane::Library library(bus);
    FUZZ_CHECK(library.EnumDevice(0) == 1 && library.OpenDevice(0, 0) == 1);

    // The caller's block in memory of exactly its size: any byte written
    // beyond it is an overflow that ASan reports.
    auto block = std::make_unique<uint8_t[]>(kBlock);
    std::copy(callerBlock.begin(), callerBlock.end(), block.get());

    const BOOL ok = store ? library.WriteKeyData(block.get()) : library.ReadKeyData(block.get());
    FUZZ_CHECK(ok == 0 || ok == 1);

    const std::vector<Step> expectedSteps = sendFails ? std::vector<Step>{Step::Discard, Step::Send}
                                                      : std::vector<Step>{Step::Discard, Step::Send, Step::Read};
    FUZZ_CHECK(device.steps == expectedSteps);
    if (!sendFails) {
        FUZZ_CHECK(device.waitMs == dovrane::kAnswerWaitMs);
        FUZZ_CHECK(device.readLength == kReport);
    }
    CheckRequest(device.sent, store, callerBlock.data(), crc);

    if (store) {
        // A store counts by the acknowledgement alone, and never writes the caller's block.
        FUZZ_CHECK(ok == (completed && acknowledged ? 1 : 0));
        FUZZ_CHECK(std::equal(callerBlock.begin(), callerBlock.end(), block.get()));
    } else {
        FUZZ_CHECK(ok == (completed && acknowledged && crcMatches ? 1 : 0));
        if (ok == 1) {
            FUZZ_CHECK(std::equal(answer.begin() + 1, answer.begin() + 1 + kBlock, block.get()));
            FUZZ_CHECK(crc.Of(block.get(), kBlock) == (answer[23] | answer[24] << 8));
        } else {
            FUZZ_CHECK(std::equal(callerBlock.begin(), callerBlock.end(), block.get()));
        }
    }

    return 0;
}

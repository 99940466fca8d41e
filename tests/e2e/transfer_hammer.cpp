// transfer_hammer PATH ROUNDS TAG [--without-lock | --turns FILE]
//
// One of several programs taking turns on the same remote: each round stores
// a block of its own (TAG, then the round number) and fetches the block
// back, through Dovrane's library object over the default bus (pxsim when
// DOVRANE_SIM is set, else the machine's hidraw nodes). Every call must
// succeed and every answer must be the one to this program's own request:
//   - a store is answered with the very block it sent (the remote answers a
//     store with the block it now holds);
//   - a fetch gives this program's last block, or another program's block
//     no older than the last one seen from it.
// --without-lock runs the transfers without the transfer lock, to show what
// the lock prevents. --turns FILE counts every turn taken on the remote in
// FILE, shared by all the hammers given the same FILE, so that each can tell
// how many turns of the others it waited through: the longest such wait is
// part of the summary ("longest wait N turns"). Prints one line per fault (at
// most a few) and a summary; exits 0 when nothing went wrong, 1 when
// something did, 2 on bad arguments.
#include "backends.h"
#include "library.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using namespace dovrane;
using Block = std::array<uint8_t, kKeyDataBlockLength>;

constexpr std::size_t kTagByte = 0;
constexpr std::size_t kRoundByte = 1;  // four bytes, high byte first
constexpr std::size_t kAnswerBlock = 1;  // of a report, report ID at 0
constexpr std::size_t kStoreRequestBlock = 9;
constexpr int kFaultLinesShown = 5;

// A count of the turns taken on the remote, shared by the hammers through a
// file they all map.
class TurnCounter {
public:
    explicit TurnCounter(const std::string &file)
    {
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0 || ::ftruncate(fd, sizeof(uint64_t)) != 0) {
            return;
        }
        void *mapped = ::mmap(nullptr, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        ::close(fd);
        m_count = mapped == MAP_FAILED ? nullptr : static_cast<uint64_t *>(mapped);
    }
    bool Valid() const { return m_count != nullptr; }
    uint64_t Now() const { return std::atomic_ref<uint64_t>(*m_count).load(); }
    // Counts the turn just taken; the count before it.
    uint64_t Take() { return std::atomic_ref<uint64_t>(*m_count).fetch_add(1); }

private:
    uint64_t *m_count = nullptr;
};

// The device the library holds, passing every call through and keeping the
// last request and the last answer; without the lock it takes none. With a
// turn counter it notes how many turns the others took while it waited.
class WatchedDevice final : public HidDevice {
public:
    WatchedDevice(std::unique_ptr<HidDevice> inner, bool withLock, TurnCounter *turns)
        : m_inner(std::move(inner)), m_withLock(withLock), m_turns(turns)
    {}

    void DiscardQueuedInput() override { m_inner->DiscardQueuedInput(); }
    bool SendOutputReport(const uint8_t *report, std::size_t length) override
    {
        lastRequest.assign(report, report + length);
        lastAnswer.clear();
        return m_inner->SendOutputReport(report, length);
    }
    ReadOutcome ReadInputReport(uint8_t *buffer, std::size_t length, int timeoutMs) override
    {
        const ReadOutcome outcome = m_inner->ReadInputReport(buffer, length, timeoutMs);
        if (outcome == ReadResult::Completed) {
            lastAnswer.assign(buffer, buffer + outcome.length);
        }
        return outcome;
    }
    TransferLock LockForTransfer(int waitMs) override
    {
        if (!m_withLock) {
            return TransferLock();
        }
        const uint64_t asked = m_turns ? m_turns->Now() : 0;
        TransferLock lock = m_inner->LockForTransfer(waitMs);
        if (m_turns && lock.Result() == TransferLockResult::Taken) {
            longestWait = std::max(longestWait, m_turns->Take() - asked);
        }
        return lock;
    }

    std::string lastRequest;
    std::string lastAnswer;
    // The most turns of the others one wait for the lock went through.
    uint64_t longestWait = 0;

private:
    std::unique_ptr<HidDevice> m_inner;
    bool m_withLock;
    TurnCounter *m_turns;
};

class WatchedBus final : public HidBus {
public:
    WatchedBus(std::unique_ptr<HidBus> inner, bool withLock, TurnCounter *turns)
        : m_inner(std::move(inner)), m_withLock(withLock), m_turns(turns)
    {}

    std::optional<std::vector<std::string>> SnapshotInterfaces() override { return m_inner->SnapshotInterfaces(); }
    std::unique_ptr<HidQueryHandle> OpenForQuery(const std::string &path) override
    {
        return m_inner->OpenForQuery(path);
    }
    std::unique_ptr<HidDevice> OpenForIo(const std::string &path) override
    {
        std::unique_ptr<HidDevice> inner = m_inner->OpenForIo(path);
        if (!inner) {
            return nullptr;
        }
        auto watched = std::make_unique<WatchedDevice>(std::move(inner), m_withLock, m_turns);
        device = watched.get();
        return watched;
    }
    std::unique_ptr<HidNotifyRegistration> RegisterNotify(DOVRANE_WINDOW window, const Log &log) override
    {
        return m_inner->RegisterNotify(window, log);
    }

    WatchedDevice *device = nullptr;

private:
    std::unique_ptr<HidBus> m_inner;
    bool m_withLock;
    TurnCounter *m_turns;
};

std::string Hex(const std::string &bytes)
{
    std::string text;
    char pair[4];
    for (unsigned char byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", byte);
        text += pair;
    }
    return text;
}

Block BlockOf(uint8_t tag, uint32_t round)
{
    Block block{};
    block[kTagByte] = tag;
    for (int i = 0; i < 4; ++i) {
        block[kRoundByte + static_cast<std::size_t>(i)] = static_cast<uint8_t>(round >> (24 - 8 * i));
    }
    return block;
}

uint32_t RoundOf(const Block &block)
{
    uint32_t round = 0;
    for (int i = 0; i < 4; ++i) {
        round = (round << 8) | block[kRoundByte + static_cast<std::size_t>(i)];
    }
    return round;
}

bool OpenPath(Library &library, const std::string &path)
{
    for (int32_t model = 0; model < kModelCount; ++model) {
        const int32_t count = library.EnumDevice(model);
        for (int32_t index = 0; index < count; ++index) {
            if (library.Listed(model)[static_cast<std::size_t>(index)] == path) {
                return library.OpenDevice(model, index) != 0;
            }
        }
    }
    return false;
}

class Hammer {
public:
    Hammer(Library &library, WatchedBus &bus, uint8_t tag) : m_library(library), m_bus(bus), m_tag(tag) {}

    void Round(uint32_t round)
    {
        const Block stored = BlockOf(m_tag, round);
        if (!m_library.WriteKeyData(stored.data())) {
            Fault("store " + std::to_string(round) + " failed: " + m_library.LastFailure().Describe());
        } else if (!StoreAnswerEchoes(stored)) {
            Fault("store " + std::to_string(round) +
                  " took an answer to another request: " + Hex(m_bus.device->lastAnswer));
        }
        Block fetched{};
        if (!m_library.ReadKeyData(fetched.data())) {
            Fault("fetch " + std::to_string(round) + " failed: " + m_library.LastFailure().Describe());
        } else if (!FetchIsCurrent(fetched, round)) {
            Fault("fetch " + std::to_string(round) + " took a stale answer (tag " + std::to_string(fetched[kTagByte]) +
                  ", round " + std::to_string(RoundOf(fetched)) + ")");
        }
    }

    int Faults() const { return m_faults; }

private:
    bool StoreAnswerEchoes(const Block &stored) const
    {
        const std::string &answer = m_bus.device->lastAnswer;
        return answer.size() >= kAnswerBlock + stored.size() &&
               std::memcmp(answer.data() + kAnswerBlock, stored.data(), stored.size()) == 0;
    }

    bool FetchIsCurrent(const Block &fetched, uint32_t round)
    {
        const uint8_t tag = fetched[kTagByte];
        if (tag == m_tag) {
            return RoundOf(fetched) == round;
        }
        uint32_t &lastSeen = m_lastSeen[tag];
        if (RoundOf(fetched) < lastSeen) {
            return false;
        }
        lastSeen = RoundOf(fetched);
        return true;
    }

    void Fault(const std::string &what)
    {
        if (++m_faults <= kFaultLinesShown) {
            std::printf("tag %u: %s\n", m_tag, what.c_str());
        }
    }

    Library &m_library;
    WatchedBus &m_bus;
    uint8_t m_tag;
    std::map<uint8_t, uint32_t> m_lastSeen;
    int m_faults = 0;
};

}  // namespace

int main(int argc, char **argv)
{
    const bool withoutLock = argc == 5 && std::strcmp(argv[4], "--without-lock") == 0;
    const bool counted = argc == 6 && std::strcmp(argv[4], "--turns") == 0;
    if (argc < 4 || argc > 6 || (argc == 5 && !withoutLock) || (argc == 6 && !counted)) {
        std::fprintf(stderr, "usage: transfer_hammer PATH ROUNDS TAG [--without-lock | --turns FILE]\n");
        return 2;
    }
    const std::string path = argv[1];
    const auto rounds = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
    const auto tag = static_cast<uint8_t>(std::strtoul(argv[3], nullptr, 10));
    const bool withLock = !withoutLock;
    std::unique_ptr<TurnCounter> turns;
    if (counted) {
        turns = std::make_unique<TurnCounter>(argv[5]);
        if (!turns->Valid()) {
            std::fprintf(stderr, "transfer_hammer: cannot map %s\n", argv[5]);
            return 2;
        }
    }

    const Log log = Log::FromEnvironment();
    std::unique_ptr<HidBus> platform = CreateDefaultBus(log);
    if (!platform) {
        std::fprintf(stderr, "transfer_hammer: no HID bus\n");
        return 2;
    }
    auto bus = std::make_unique<WatchedBus>(std::move(platform), withLock, turns.get());
    WatchedBus &watched = *bus;
    Library library(std::move(bus), log);
    if (!OpenPath(library, path)) {
        std::fprintf(stderr, "transfer_hammer: cannot open %s: %s\n", path.c_str(),
                     library.LastFailure().Describe().c_str());
        return 2;
    }
    Hammer hammer(library, watched, tag);
    for (uint32_t round = 1; round <= rounds; ++round) {
        hammer.Round(round);
    }
    std::printf("tag %u: %u rounds, %d faults", tag, rounds, hammer.Faults());
    if (turns) {
        std::printf(", longest wait %llu turns", static_cast<unsigned long long>(watched.device->longestWait));
    }
    std::printf("\n");
    return hammer.Faults() == 0 ? 0 : 1;
}

// An in-process HID bus for Dovrane's tests: a table of present interfaces,
// scripted remotes behind them, and a log of every call the library makes,
// so that tests can see what was asked, in which order, and what was not.
#ifndef DOVRANE_TESTS_FAKE_HID_BUS_H
#define DOVRANE_TESTS_FAKE_HID_BUS_H

#include "hid_bus.h"
#include "../support/remote_test_values.h"

#include <cerrno>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dovrane::testing {

// One present HID interface; by default the key data interface of a PX-10.
struct FakeInterface {
    std::string path;
    uint16_t vendorId = velorin_test::kVendorId;
    uint16_t productId = velorin_test::kPx10ProductId;
    int interfaceNumber = 1;
    bool opensForQuery = true;
    bool attributesReadable = true;
    bool capabilitiesReadable = true;
    // Non-zero: opening for input and output fails with this last-error value.
    int ioOpenErrno = 0;
    // Opening it (for query or for input and output) throws, as when memory runs out.
    bool openThrows = false;
};

using Bytes = std::vector<uint8_t>;

// The I/O side of one interface, shared between the device handle the
// library holds and the test that scripts it.
struct FakeRemote {
    // Every request sent, and every step in order ("lock", "discard", "send",
    // "read", "unlock").
    std::vector<Bytes> sentReports;
    std::vector<std::string> steps;
    std::vector<int> readWaitsMs;
    std::vector<int> lockWaitsMs;
    // The handles open on the remote each time a transfer lock was given back.
    std::vector<int> handlesAtUnlock;

    // How each transfer lock ends: as another process holding the remote
    // would make it end, or as a platform that cannot lock (leaving lockErrno).
    TransferLockResult lockResult = TransferLockResult::Taken;
    int lockErrno = 0;

    bool sendFails = false;
    // The platform's error a failed send leaves.
    int sendErrno = EIO;
    bool sendThrows = false;
    // When set, every read ends this way without touching the buffer,
    // leaving readErrno when that is not 0.
    std::optional<ReadResult> forcedReadResult;
    int readErrno = 0;

    // Each send takes the next scripted answer. A prompt one is queued for
    // the read; a late one arrives only after that read's wait has ended.
    struct ScriptedAnswer {
        Bytes bytes;
        bool late = false;
    };
    std::deque<ScriptedAnswer> answers;

    std::deque<Bytes> inputQueue;
    std::vector<Bytes> arrivingLate;
    int openHandles = 0;

    void AnswerNext(Bytes bytes) { answers.push_back({std::move(bytes), false}); }
    void AnswerNextLate(Bytes bytes) { answers.push_back({std::move(bytes), true}); }
};

class FakeHidBus final : public HidBus {
public:
    std::vector<FakeInterface> interfaces;
    bool snapshotFails = false;
    bool refusesRegistration = false;
    bool registrationThrows = false;
    // The hint for a refused open: this text and the error, when not empty.
    std::string openFailureHint;

    // "snapshot", "open-query <path>", "attributes <path>", "interface <path>",
    // "capabilities <path>", "close-query <path>", "open-io <path>",
    // "register", "unregister".
    std::vector<std::string> calls;
    std::vector<DOVRANE_WINDOW> registeredWindows;
    int liveRegistrations = 0;
    int liveQueryHandles = 0;

    FakeInterface &Add(FakeInterface iface);
    FakeRemote &Remote(const std::string &path);
    void Remove(const std::string &path);
    // How many calls of one kind were made ("snapshot", "open-query", ...).
    int CountCalls(const std::string &kind) const;
    // The calls made for one path, by kind only, in order.
    std::vector<std::string> CallsFor(const std::string &path) const;

    std::optional<std::vector<std::string>> SnapshotInterfaces() override;
    std::unique_ptr<HidQueryHandle> OpenForQuery(const std::string &path) override;
    std::unique_ptr<HidDevice> OpenForIo(const std::string &path) override;
    std::unique_ptr<HidNotifyRegistration> RegisterNotify(DOVRANE_WINDOW window, const Log &log) override;
    std::string OpenFailureHint(const std::string &path, int error) override;

private:
    const FakeInterface *Find(const std::string &path) const;
    std::map<std::string, std::shared_ptr<FakeRemote>> m_remotes;
};

// A PX-10 (model 0) or PX-20 (model 1) key data interface at `path`.
FakeInterface RemoteInterface(int model, std::string path);

}  // namespace dovrane::testing

#endif

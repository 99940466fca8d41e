/*
 * Replaces the platform's HID layer with a table of interfaces and one scripted remote per path.
 * Enumeration runs from SnapshotInterfaces to OpenForQuery, whose handle answers from a copy of
 * the table entry; transfers run from OpenForIo to a device handle that shares its FakeRemote with
 * the test. Calls on the bus are logged in its calls, transfer steps in the remote's steps, in
 * both cases before a scripted failure takes effect, so failed attempts show too. Query handles
 * and registrations refer to the bus and write to it when destroyed, so the bus must outlive them.
 */
#include "fake_hid_bus.h"

#include <algorithm>
#include <cerrno>

#include "last_error.h"
#include <cstring>
#include <new>

namespace dovrane::testing {

namespace {

class FakeQueryHandle final : public HidQueryHandle {
public:
    FakeQueryHandle(FakeHidBus &bus, FakeInterface iface) : m_bus(bus), m_iface(std::move(iface))
    {
        ++m_bus.liveQueryHandles;
    }
    ~FakeQueryHandle() override
    {
        --m_bus.liveQueryHandles;
        m_bus.calls.push_back("close-query " + m_iface.path);
    }
    bool GetAttributes(uint16_t &vendorId, uint16_t &productId) override
    {
        m_bus.calls.push_back("attributes " + m_iface.path);
        if (!m_iface.attributesReadable) {
            return false;
        }
        vendorId = m_iface.vendorId;
        productId = m_iface.productId;
        return true;
    }
    int InterfaceNumber() override
    {
        m_bus.calls.push_back("interface " + m_iface.path);
        return m_iface.interfaceNumber;
    }
    bool CapabilitiesReadable() override
    {
        m_bus.calls.push_back("capabilities " + m_iface.path);
        return m_iface.capabilitiesReadable;
    }

private:
    FakeHidBus &m_bus;
    // A copy, so that adding or removing interfaces while the handle is open cannot leave it with
    // a dangling entry.
    FakeInterface m_iface;
};

class FakeDevice final : public HidDevice {
public:
    // The count goes through the member because the parameter has already been moved from.
    explicit FakeDevice(std::shared_ptr<FakeRemote> remote) : m_remote(std::move(remote)) { ++m_remote->openHandles; }
    ~FakeDevice() override { --m_remote->openHandles; }

    void DiscardQueuedInput() override
    {
        m_remote->steps.push_back("discard");
        // Answers still in arrivingLate survive this, so a late one can land after a discard.
        m_remote->inputQueue.clear();
    }

    bool SendOutputReport(const uint8_t *report, std::size_t length) override
    {
        m_remote->steps.push_back("send");
        m_remote->sentReports.emplace_back(report, report + length);
        // Throwing takes precedence over sendFails, and neither uses up a scripted answer: it
        // stays for the next send that succeeds.
        if (m_remote->sendThrows) {
            throw std::bad_alloc();
        }
        if (m_remote->sendFails) {
            SetPlatformLastError(m_remote->sendErrno);
            return false;
        }
        if (!m_remote->answers.empty()) {
            FakeRemote::ScriptedAnswer answer = std::move(m_remote->answers.front());
            m_remote->answers.pop_front();
            (answer.late ? m_remote->arrivingLate.emplace_back(std::move(answer.bytes))
                         : m_remote->inputQueue.emplace_back(std::move(answer.bytes)));
        }
        return true;
    }

    ReadOutcome ReadInputReport(uint8_t *buffer, std::size_t length, int timeoutMs) override
    {
        m_remote->steps.push_back("read");
        m_remote->readWaitsMs.push_back(timeoutMs);
        // A forced result leaves queued reports where they are and sets no last error when
        // readErrno is 0.
        if (m_remote->forcedReadResult) {
            if (m_remote->readErrno != 0) {
                SetPlatformLastError(m_remote->readErrno);
            }
            return {*m_remote->forcedReadResult, 0};
        }
        // No real time passes. After a send with a late answer, the first read times out and moves
        // that answer to inputQueue; the next read returns it as a stale report unless
        // DiscardQueuedInput runs in between.
        if (m_remote->inputQueue.empty()) {
            // The wait ends empty-handed; what was on its way lands afterwards.
            for (Bytes &late : m_remote->arrivingLate) {
                m_remote->inputQueue.push_back(std::move(late));
            }
            m_remote->arrivingLate.clear();
            return {ReadResult::TimedOut, 0};
        }
        const Bytes report = std::move(m_remote->inputQueue.front());
        m_remote->inputQueue.pop_front();
        // A longer report is cut to the buffer and its rest is lost: a 20-byte report read with
        // length 16 delivers 16 bytes.
        const std::size_t delivered = std::min(length, report.size());
        std::memcpy(buffer, report.data(), delivered);
        return {ReadResult::Completed, delivered};
    }

    TransferLock LockForTransfer(int waitMs) override
    {
        m_remote->steps.push_back("lock");
        m_remote->lockWaitsMs.push_back(waitMs);
        if (m_remote->lockResult != TransferLockResult::Taken) {
            SetPlatformLastError(m_remote->lockErrno);
            return TransferLock(m_remote->lockResult);
        }
        // The release callback holds its own share of the remote, so it does not depend on the
        // FakeDevice still existing. With one handle open it records 1 if the lock goes before the
        // handle closes, 0 if after.
        return TransferLock(TransferLockResult::Taken, [remote = m_remote] {
            remote->steps.push_back("unlock");
            remote->handlesAtUnlock.push_back(remote->openHandles);
        });
    }

private:
    std::shared_ptr<FakeRemote> m_remote;
};

class FakeRegistration final : public HidNotifyRegistration {
public:
    explicit FakeRegistration(FakeHidBus &bus) : m_bus(bus) { ++m_bus.liveRegistrations; }
    ~FakeRegistration() override
    {
        --m_bus.liveRegistrations;
        m_bus.calls.emplace_back("unregister");
    }

private:
    FakeHidBus &m_bus;
};

}  // namespace

// The returned reference lasts only until interfaces changes again, as a later Add may reallocate
// the vector.
FakeInterface &FakeHidBus::Add(FakeInterface iface)
{
    interfaces.push_back(std::move(iface));
    return interfaces.back();
}

// Creates the remote on first use, so a test can script it before the library opens the path.
// Remove leaves m_remotes alone, so the reference stays good and an interface added again under
// that path finds the same remote.
FakeRemote &FakeHidBus::Remote(const std::string &path)
{
    std::shared_ptr<FakeRemote> &remote = m_remotes[path];
    if (!remote) {
        remote = std::make_shared<FakeRemote>();
    }
    return *remote;
}

void FakeHidBus::Remove(const std::string &path)
{
    std::erase_if(interfaces, [&](const FakeInterface &iface) { return iface.path == path; });
}

int FakeHidBus::CountCalls(const std::string &kind) const
{
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string &call) {
        // The added space makes the kind match whole: "open-query" counts "open-query /dev/a", but
        // "open" does not.
        return call == kind || call.rfind(kind + " ", 0) == 0;
    }));
}

std::vector<std::string> FakeHidBus::CallsFor(const std::string &path) const
{
    std::vector<std::string> kinds;
    for (const std::string &call : calls) {
        // Splits at the first space only, so a path may itself contain spaces; entries without a
        // path, such as "snapshot", are skipped.
        const std::size_t space = call.find(' ');
        if (space != std::string::npos && call.substr(space + 1) == path) {
            kinds.push_back(call.substr(0, space));
        }
    }
    return kinds;
}

const FakeInterface *FakeHidBus::Find(const std::string &path) const
{
    for (const FakeInterface &iface : interfaces) {
        if (iface.path == path) {
            return &iface;
        }
    }
    return nullptr;
}

std::optional<std::vector<std::string>> FakeHidBus::SnapshotInterfaces()
{
    calls.emplace_back("snapshot");
    if (snapshotFails) {
        // A failed snapshot is nullopt, which differs from the empty list given when no interface
        // is present.
        return std::nullopt;
    }
    std::vector<std::string> paths;
    for (const FakeInterface &iface : interfaces) {
        paths.push_back(iface.path);
    }
    return paths;
}

std::unique_ptr<HidQueryHandle> FakeHidBus::OpenForQuery(const std::string &path)
{
    calls.push_back("open-query " + path);
    const FakeInterface *iface = Find(path);
    if (iface != nullptr && iface->openThrows) {
        throw std::bad_alloc();
    }
    if (iface == nullptr || !iface->opensForQuery) {
        return nullptr;
    }
    return std::make_unique<FakeQueryHandle>(*this, *iface);
}

std::unique_ptr<HidDevice> FakeHidBus::OpenForIo(const std::string &path)
{
    calls.push_back("open-io " + path);
    const FakeInterface *iface = Find(path);
    if (iface != nullptr && iface->openThrows) {
        throw std::bad_alloc();
    }
    if (iface == nullptr || iface->ioOpenErrno != 0) {
        SetPlatformLastError(iface == nullptr ? ENOENT : iface->ioOpenErrno);
        return nullptr;
    }
    // Called only to make sure the map entry exists; otherwise the lookup below would hand
    // FakeDevice a null pointer, which its constructor dereferences.
    Remote(path);
    return std::make_unique<FakeDevice>(m_remotes[path]);
}

std::unique_ptr<HidNotifyRegistration> FakeHidBus::RegisterNotify(DOVRANE_WINDOW window, const Log &)
{
    calls.emplace_back("register");
    // Recorded before either failure, so refused and throwing attempts are listed as well.
    registeredWindows.push_back(window);
    if (registrationThrows) {
        throw std::bad_alloc();
    }
    if (refusesRegistration) {
        return nullptr;
    }
    return std::make_unique<FakeRegistration>(*this);
}

std::string FakeHidBus::OpenFailureHint(const std::string &, int error)
{
    return openFailureHint.empty() ? std::string() : openFailureHint + " (error " + std::to_string(error) + ")";
}

FakeInterface RemoteInterface(int model, std::string path)
{
    FakeInterface iface;
    iface.path = std::move(path);
    iface.productId = model == 0 ? velorin_test::kPx10ProductId : velorin_test::kPx20ProductId;
    return iface;
}

}  // namespace dovrane::testing

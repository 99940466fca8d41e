/*
 * Runs the library's calls against one HID bus and keeps what they share: a path list per model,
 * at most one open remote, one window registration and the last failure. Opening picks a path by
 * index from the list as it stands, so an enumeration or presence check has to fill that list
 * first. Transfers then run on the opened device, and their outcomes pass through Settle and Fail.
 * Calls whose work may throw run it in a guard that turns an exception into a failure answer.
 */
#include "library.h"

#include "discovery.h"
#include "held_device.h"
#include "key_transfer.h"
#include "last_error.h"

#include <algorithm>

namespace dovrane {

namespace {

// Stands in when no backend can be made: nothing is present, nothing opens.
class EmptyBus final : public HidBus {
public:
    std::optional<std::vector<std::string>> SnapshotInterfaces() override { return std::vector<std::string>{}; }
    std::unique_ptr<HidQueryHandle> OpenForQuery(const std::string &) override { return nullptr; }
    std::unique_ptr<HidDevice> OpenForIo(const std::string &) override
    {
        // OpenListed captures the platform's last error after a null device, so one has to be set
        // here.
        SetPlatformLastError(DeviceMissingError());
        return nullptr;
    }
    std::unique_ptr<HidNotifyRegistration> RegisterNotify(DOVRANE_WINDOW, const Log &) override { return nullptr; }
};

BOOL AsBool(bool value)
{
    return value ? 1 : 0;
}

// Runs a call for a noexcept method, where an escaping exception would end the program. The
// failure parameter takes the call's own result type, because auto needs both returns to agree.
template <typename Call>
auto AnswerOr(decltype(std::declval<Call>()()) failure, Call call) noexcept
{
    try {
        return call();
    } catch (...) {
        return failure;
    }
}

template <typename Call>
void RunGuarded(Call call) noexcept
{
    try {
        call();
    } catch (...) {
        // Nothing to answer; the state stays as far as the call got.
    }
}

std::unique_ptr<HidBus> OrEmpty(std::unique_ptr<HidBus> bus)
{
    return bus ? std::move(bus) : std::make_unique<EmptyBus>();
}

}  // namespace

Library::Library(std::unique_ptr<HidBus> bus, Log log)
    : m_ownedBus(OrEmpty(std::move(bus))), m_bus(*m_ownedBus), m_log(log)
{}

Library::Library(HidBus &bus, Log log) : m_bus(bus), m_log(log)
{}

Library::~Library()
{
    // ForgetWindow has to come before the reset, so that ending the registration finds no window
    // to call back.
    if (m_registration) {
        m_registration->ForgetWindow();
    }
    m_registration.reset();
    m_open.reset();  // while the bus that made it still exists
}

// --- notification registration ------------------------------------------------

void Library::RegisterDeviceNotify(DOVRANE_WINDOW window) noexcept
{
    RunGuarded([&] {
        if (window == nullptr) {
            EndRegistration();
            return;
        }
        // Also when the platform refused the earlier attempt for this window.
        if (window == m_window) {
            return;
        }
        // A second window replaces the first; the first registration is
        // cancelled so that it neither leaks nor keeps delivering to the old window.
        m_registration.reset();
        m_window = window;
        m_registration = m_bus.RegisterNotify(window, m_log);
        m_log.Event([&] { return std::string(m_registration ? "notifications registered" : "notifications refused"); });
    });
}

void Library::UnRegisterDeviceNotify() noexcept
{
    RunGuarded([&] { EndRegistration(); });
}

void Library::EndRegistration()
{
    // Tested on the window, not the registration, so cancelling a refused window is logged too and
    // a repeated cancel is not.
    if (m_window != nullptr) {
        m_log.Event([] { return std::string("notifications cancelled"); });
    }
    m_registration.reset();
    m_window = nullptr;
}

// --- enumeration and presence ---------------------------------------------------

int32_t Library::EnumDevice(int32_t model) noexcept
{
    if (!IsValidModel(model)) {
        return -1;
    }
    // Out of memory part way: 0, and the paths listed so far stay listed.
    return AnswerOr(0, [&] { return FindModelDevices(model); });
}

int32_t Library::FindModelDevices(int32_t model)
{
    // A reference, so the enumeration refills the stored list that OpenListed and IsModelPresent
    // read later.
    std::vector<std::string> &list = m_lists[model];
    const bool snapshotTaken = ListModelInterfaces(m_bus, ProductIdOfModel(model), list);
    m_log.Event([&] {
        std::string line = "model " + std::to_string(model) + ": ";
        if (!snapshotTaken) {
            return line + "no snapshot of the bus";
        }
        line += std::to_string(list.size()) + " listed";
        for (const std::string &path : list) {
            line += " " + path;
        }
        return line;
    });
    return static_cast<int32_t>(list.size());
}

BOOL Library::IsPluginDevice(int32_t model) noexcept
{
    return AnswerOr(0, [&] { return AsBool(IsModelPresent(model)); });
}

bool Library::IsModelPresent(int32_t model)
{
    if (!IsValidModel(model)) {
        return false;
    }
    const std::vector<std::string> &list = m_lists[model];
    // A list that has entries is taken as it stands, so a removed remote keeps counting as present
    // until EnumDevice rebuilds the list. When the list was empty, the reference sees the entries
    // this enumeration adds.
    if (list.empty() && FindModelDevices(model) <= 0) {
        return false;
    }
    if (!m_open || m_open->model != model) {
        return !list.empty();
    }
    // The whole path must agree: a device whose path merely begins with the
    // saved one (hidraw1 and hidraw10) is another device.
    return std::find(list.begin(), list.end(), m_open->path) != list.end();
}

// --- the open remote ------------------------------------------------------------

BOOL Library::OpenDevice(int32_t model, int32_t index) noexcept
{
    return AnswerOr(0, [&] { return AsBool(OpenListed(model, index)); });
}

bool Library::OpenListed(int32_t model, int32_t index)
{
    if (m_open) {
        return true;
    }
    if (!IsValidModel(model)) {
        return false;
    }
    const std::vector<std::string> &list = m_lists[model];
    // With three paths listed, 0 to 2 pass and 3 is refused; before the model's first enumeration
    // its list is empty and every index is refused.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return false;
    }
    const std::string &path = list[static_cast<std::size_t>(index)];
    std::unique_ptr<HidDevice> device = m_bus.OpenForIo(path);
    if (!device) {
        // The program shows the open's error to the user: whatever runs here
        // gives it back as the open left it.
        const int error = CaptureLastError();
        const std::string hint = m_bus.OpenFailureHint(path, error);
        if (!hint.empty()) {
            m_log.Note(hint);
        }
        Fail(Failure::OpenFailed, error);
        SetPlatformLastError(error);
        return false;
    }
    // The path still refers into the model's list, so OpenRemote gets its own copy, which later
    // enumerations cannot change.
    m_open.emplace(OpenRemote{std::move(device), model, path, {}, 0});
    m_lastFailure = {};
    m_log.Event([&] { return "opened " + path + " as model " + std::to_string(model); });
    return true;
}

void Library::CloseDevice() noexcept
{
    RunGuarded([&] {
        if (m_open) {
            m_log.Event([&] { return "closed " + m_open->path; });
        }
        // Any hold goes with the remote, however deeply nested, and an EndKeyDataAction that comes
        // while no remote is open does nothing.
        m_open.reset();
    });
}

BOOL Library::IsOpenDevice() noexcept
{
    return AsBool(m_open.has_value());
}

BOOL Library::IsOpenDeviceModel(int32_t model) noexcept
{
    return AsBool(IsValidModel(model) && m_open && m_open->model == model);
}

std::string Library::OpenedPath(int32_t model) const
{
    return m_open && m_open->model == model ? m_open->path : std::string();
}

// --- key data -------------------------------------------------------------------

BOOL Library::WriteKeyData(const uint8_t *block) noexcept
{
    return AnswerOr(0, [&] { return AsBool(Store(block)); });
}

BOOL Library::ReadKeyData(uint8_t *block) noexcept
{
    return AnswerOr(0, [&] { return AsBool(Fetch(block)); });
}

bool Library::Store(const uint8_t *block)
{
    if (!m_open) {
        return Fail(Failure::NoDeviceOpen);
    }
    if (block == nullptr) {
        return Fail(Failure::NoBlock);
    }
    // Both checks have to come first: OnOpenRemote uses m_open without testing it, and the
    // transfer copies 16 bytes from the block.
    return Settle(OnOpenRemote([&](HidDevice &device) { return StoreKeyData(device, block, m_log); }));
}

bool Library::Fetch(uint8_t *block)
{
    if (!m_open) {
        return Fail(Failure::NoDeviceOpen);
    }
    if (block == nullptr) {
        return Fail(Failure::NoBlock);
    }
    // FetchKeyData writes to the block only after the acknowledgement and the CRC pass, which is
    // what leaves it untouched on failure.
    return Settle(OnOpenRemote([&](HidDevice &device) { return FetchKeyData(device, block, m_log); }));
}

template <typename Transfer>
FailureRecord Library::OnOpenRemote(Transfer transfer)
{
    if (!m_open->hold) {
        return transfer(*m_open->device);
    }
    // StoreKeyData and FetchKeyData ask their device for the transfer lock themselves; the wrapper
    // is passed in place of the device because the hold already has that lock.
    HeldDevice held(*m_open->device);
    return transfer(held);
}

// --- one turn for an action -------------------------------------------------------

BOOL Library::BeginKeyDataAction() noexcept
{
    return AnswerOr(0, [&] { return AsBool(BeginAction()); });
}

bool Library::BeginAction()
{
    if (!m_open) {
        return Fail(Failure::NoDeviceOpen);
    }
    if (m_open->hold) {
        ++m_open->holds;
        return true;
    }
    // Cleared so that an error captured after a failed lock is not one left by an earlier call.
    SetPlatformLastError(0);
    TransferLock lock = m_open->device->LockForTransfer(kTransferLockWaitMs);
    switch (lock.Result()) {
    case TransferLockResult::Taken:
        break;
    case TransferLockResult::Busy:
        return Fail(Failure::RemoteBusy);
    case TransferLockResult::Failed:
        return Fail(Failure::LockFailed, CaptureLastError());
    }
    // Moved out of the local variable, whose end would otherwise give the lock back on return.
    m_open->hold.emplace(std::move(lock));
    m_open->holds = 1;
    m_log.Event([] { return std::string("remote held for an action"); });
    return true;
}

void Library::EndKeyDataAction() noexcept
{
    RunGuarded([&] {
        // The order of the tests matters: the count goes down only when a hold exists, so an extra
        // call cannot make it negative. After two begins the first end takes 2 to 1 and returns;
        // the second reaches 0 and gives the lock back.
        if (!m_open || !m_open->hold || --m_open->holds > 0) {
            return;
        }
        m_open->hold.reset();
        m_log.Event([] { return std::string("remote given back after the action"); });
    });
}

bool Library::Settle(const FailureRecord &outcome)
{
    if (outcome.cause != Failure::None) {
        return Fail(outcome.cause, outcome.osError);
    }
    m_lastFailure = {};
    return true;
}

bool Library::Fail(Failure cause, int osError)
{
    // Stored before logging, since the log line describes the stored record.
    m_lastFailure = {cause, osError};
    m_log.Event([&] { return "failed: " + m_lastFailure.Describe(); });
    return false;
}

}  // namespace dovrane

#include "posix_notify.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <utility>

namespace dovrane {

namespace {

// The HID device interface class {4D1E55B2-F16F-11CF-88CB-001111000030}.
constexpr DOVRANE_GUID kHidInterfaceClass = {
    0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

}  // namespace

void DeliverDeviceEvent(DOVRANE_WINDOW window, const DeviceEvent &event)
{
    if (window == nullptr || window->device_change == nullptr) {
        return;
    }
    constexpr std::size_t kNameOffset = offsetof(DEV_BROADCAST_DEVICEINTERFACE_A, dbcc_name);
    const std::size_t recordSize = kNameOffset + event.path.size() + 1;
    // operator new storage is aligned for the record; it is at least as large
    // as the struct even when the path is short.
    std::vector<unsigned char> storage(std::max(recordSize, sizeof(DEV_BROADCAST_DEVICEINTERFACE_A)), 0);
    auto *record = new (storage.data()) DEV_BROADCAST_DEVICEINTERFACE_A{};
    record->dbcc_size = static_cast<uint32_t>(recordSize);
    record->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    record->dbcc_reserved = 0;
    record->dbcc_classguid = kHidInterfaceClass;
    std::memcpy(storage.data() + kNameOffset, event.path.data(), event.path.size());
    storage[kNameOffset + event.path.size()] = '\0';

    const uint32_t eventType = event.arrival ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE;
    window->device_change(window->context, eventType, reinterpret_cast<const DEV_BROADCAST_HDR *>(storage.data()));
}

FdNotifyRegistration::FdNotifyRegistration(DOVRANE_WINDOW window, const Log &log) : m_window(window), m_log(log)
{}

FdNotifyRegistration::~FdNotifyRegistration()
{
    *m_alive = false;
    Unwatch();
}

void FdNotifyRegistration::ForgetWindow()
{
    m_fd = -1;  // the watch ends with the program's loop; nothing is asked of it
    m_window = nullptr;
}

void FdNotifyRegistration::Watch(int fd)
{
    Unwatch();
    if (fd < 0 || m_window == nullptr || m_window->watch_fd == nullptr) {
        return;
    }
    m_fd = fd;
    m_window->watch_fd(m_window->context, fd, &FdNotifyRegistration::Dispatch, this);
}

void FdNotifyRegistration::Unwatch()
{
    if (m_fd < 0) {
        return;
    }
    const int fd = m_fd;
    m_fd = -1;
    if (m_window != nullptr && m_window->unwatch_fd != nullptr) {
        m_window->unwatch_fd(m_window->context, fd);
    }
}

void FdNotifyRegistration::Dispatch(void *registration, int fd)
{
    static_cast<FdNotifyRegistration *>(registration)->Deliver(fd);
}

void FdNotifyRegistration::Deliver(int fd)
{
    // Only the descriptor watched now: a dispatch for another one (stale, or
    // never handed out) reads nothing.
    if (fd < 0 || fd != m_fd) {
        return;
    }
    const DOVRANE_WINDOW window = m_window;
    const Log log = m_log;
    const std::shared_ptr<bool> alive = m_alive;
    const std::vector<DeviceEvent> events = ReadEvents(fd);
    for (const DeviceEvent &event : events) {
        // The window's handler may cancel the registration (the program's
        // device check may run anything); stop delivering once it is gone.
        // The registration itself may have moved to another descriptor.
        if (!*alive) {
            return;
        }
        log.Event([&] { return std::string(event.arrival ? "arrival " : "removal ") + event.path; });
        DeliverDeviceEvent(window, event);
    }
}

}  // namespace dovrane

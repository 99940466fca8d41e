/*
 * Joins the Windows pieces into one bus: the snapshot yields paths, and a path is opened either
 * without access rights to identify the interface or for overlapped reports. Each open hands its
 * handle to the object it returns.
 */
#include "windows_bus.h"

#include "backends.h"
#include "device_notify.h"
#include "hid_device.h"
#include "hid_query.h"
#include "path_open.h"
#include "setupapi_snapshot.h"

namespace dovrane::windows {

std::optional<std::vector<std::string>> WindowsHidBus::SnapshotInterfaces()
{
    return ListHidInterfacePaths();
}

std::unique_ptr<HidQueryHandle> WindowsHidBus::OpenForQuery(const std::string &path)
{
    UniqueHandle handle = OpenForQueryOnly(path);
    if (!handle) return nullptr;
    return std::make_unique<WinQueryHandle>(std::move(handle), path);
}

std::unique_ptr<HidDevice> WindowsHidBus::OpenForIo(const std::string &path)
{
    UniqueHandle handle = OpenForOverlappedIo(path);
    if (!handle) return nullptr;
    // Asked while the handle is still held here; the input length sizes the device's read buffer.
    const std::optional<ReportLengths> lengths = DeclaredReportLengths(handle.Get());
    // The handle closes on this return, and UniqueHandle keeps the last error intact.
    if (!lengths) return nullptr;
    return std::make_unique<WinHidDevice>(std::move(handle), path, *lengths);
}

std::unique_ptr<HidNotifyRegistration> WindowsHidBus::RegisterNotify(DOVRANE_WINDOW window, const Log &)
{
    return RegisterHidNotify(window);
}

}  // namespace dovrane::windows

namespace dovrane {

std::unique_ptr<HidBus> CreatePlatformBus()
{
    return std::make_unique<windows::WindowsHidBus>();
}

}  // namespace dovrane

// Hot-plug from pxsim on Windows: a thread per registration reads the
// subscription and sends each event to the window as WM_DEVICECHANGE, which
// runs in the window's own thread while it pumps messages, as the system
// delivers device broadcasts.
#include "sim_notify.h"

#include "sim_channel.h"

#include <windows.h>

#include <dbt.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <vector>

namespace dovrane::sim {

namespace {

// How long one wait for a line or for the window lasts before the stop flag
// is looked at again.
constexpr int kStopCheckMs = 100;
// How long an ending registration waits for its thread to be gone once the
// thread said it is done.
constexpr DWORD kThreadLeaveMs = 500;

// The HID device interface class {4D1E55B2-F16F-11CF-88CB-001111000030}.
constexpr GUID kHidInterfaceClass = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

// The broadcast record: the struct's fields, then the path with its NUL.
std::vector<unsigned char> BroadcastRecord(const std::string &path)
{
    constexpr std::size_t kNameOffset = offsetof(DEV_BROADCAST_DEVICEINTERFACE_A, dbcc_name);
    const std::size_t recordSize = kNameOffset + path.size() + 1;
    std::vector<unsigned char> storage(std::max(recordSize, sizeof(DEV_BROADCAST_DEVICEINTERFACE_A)), 0);
    DEV_BROADCAST_DEVICEINTERFACE_A header{};
    header.dbcc_size = static_cast<DWORD>(recordSize);
    header.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    header.dbcc_classguid = kHidInterfaceClass;
    std::memcpy(storage.data(), &header, kNameOffset);
    std::memcpy(storage.data() + kNameOffset, path.data(), path.size());
    return storage;
}

std::unique_ptr<SimChannel> Subscribe(const pxsim::Endpoint &endpoint, int timeoutMs)
{
    auto channel = std::make_unique<SimChannel>(endpoint, timeoutMs);
    if (!channel->Valid()) return nullptr;
    auto reply = channel->Request("subscribe", timeoutMs);
    if (!reply || !reply->ok) return nullptr;
    return channel;  // events that followed the reply stay queued in it
}

class ThreadNotifyRegistration final : public HidNotifyRegistration {
public:
    ThreadNotifyRegistration(HWND window, const Log &log, pxsim::Endpoint endpoint, std::unique_ptr<SimChannel> channel)
        : m_window(window), m_log(log), m_endpoint(std::move(endpoint)), m_channel(std::move(channel))
    {}

    bool Start()
    {
        m_finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (m_finished == nullptr) return false;
        m_thread = CreateThread(nullptr, 0, &ThreadNotifyRegistration::Run, this, 0, nullptr);
        return m_thread != nullptr;
    }

    ~ThreadNotifyRegistration() override
    {
        m_stop = true;
        // The thread may be sending to this thread's window: keep taking sent
        // messages in until it is done. Done is the event it sets last, or its
        // handle: under the loader lock (the library unloading) a thread cannot
        // end, so its handle is never signalled then, while at process exit the
        // thread was ended before it could set the event.
        if (m_thread != nullptr) {
            const HANDLE done[] = {m_finished, m_thread};
            while (MsgWaitForMultipleObjects(2, done, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 2) {
                MSG message;
                PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            }
            // After the event the thread still runs a few instructions of this
            // library on its way out; let it leave before the library may be
            // unmapped. Under the loader lock it stops at the lock, outside
            // the library, and the wait ends by time.
            WaitForSingleObject(m_thread, kThreadLeaveMs);
            CloseHandle(m_thread);
        }
        if (m_finished != nullptr) CloseHandle(m_finished);
    }

    void ForgetWindow() override { m_windowGone = true; }

private:
    static DWORD WINAPI Run(void *self)
    {
        auto *registration = static_cast<ThreadNotifyRegistration *>(self);
        registration->Watch();
        SetEvent(registration->m_finished);
        return 0;
    }

    bool Stopping() const { return m_stop || m_windowGone; }

    void Watch()
    {
        while (!Stopping()) {
            if (!m_channel) {
                Resubscribe();
                continue;
            }
            std::string line;
            switch (m_channel->ReadLine(line, kStopCheckMs)) {
            case SimChannel::LineStatus::TimedOut:
                break;
            case SimChannel::LineStatus::Closed:
                // pxsim went away, and every remote it held with it.
                m_channel.reset();
                Deliver({false, kWholeBus});
                break;
            case SimChannel::LineStatus::Line:
                if (auto event = ParsePlugEvent(line)) Deliver(*event);
                break;
            }
        }
    }

    void Resubscribe()
    {
        for (int waited = 0; waited < kResubscribeIntervalMs && !Stopping(); waited += kStopCheckMs)
            Sleep(kStopCheckMs);
        if (Stopping()) return;
        m_channel = Subscribe(m_endpoint, kResubscribeWaitMs);
        // Whatever the new pxsim holds arrived while nobody listened.
        if (m_channel) Deliver({true, kWholeBus});
    }

    void Deliver(const PlugEvent &event)
    {
        if (Stopping()) return;
        m_log.Event([&] { return std::string(event.arrival ? "arrival " : "removal ") + event.path; });
        std::vector<unsigned char> record = BroadcastRecord(event.path);
        const WPARAM type = event.arrival ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE;
        if (!AwaitWindow() || Stopping()) return;
        // Sent once and waited for to the end of the window's handling,
        // however long that takes: a send that gave up while the handler ran
        // would have it handled twice once sent again, and the handler may
        // read the record until it returns. A registration ending in the
        // window's own thread takes the message in as it waits.
        SendMessageA(m_window, WM_DEVICECHANGE, type, reinterpret_cast<LPARAM>(record.data()));
    }

    // Waits in short steps, with a message that does nothing, until the
    // window answers, so that a registration ending while the window is busy
    // is not kept waiting for it. False when the registration ends first or
    // the window is gone.
    bool AwaitWindow()
    {
        while (!Stopping() && IsWindow(m_window)) {
            DWORD_PTR result = 0;
            if (SendMessageTimeoutA(m_window, WM_NULL, 0, 0, SMTO_NORMAL, kStopCheckMs, &result) != 0) return true;
            if (GetLastError() != ERROR_TIMEOUT) return false;
        }
        return false;
    }

    HWND m_window;
    Log m_log;
    pxsim::Endpoint m_endpoint;
    std::unique_ptr<SimChannel> m_channel;  // null while pxsim is away
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_windowGone{false};
    HANDLE m_thread = nullptr;
    HANDLE m_finished = nullptr;
};

}  // namespace

std::unique_ptr<HidNotifyRegistration> RegisterSimNotify(const pxsim::Endpoint &endpoint, DOVRANE_WINDOW window,
                                                         const Log &log)
{
    if (window == nullptr) return nullptr;
    auto channel = Subscribe(endpoint, kCommandReplyTimeoutMs);
    if (!channel) return nullptr;
    auto registration = std::make_unique<ThreadNotifyRegistration>(window, log, endpoint, std::move(channel));
    if (!registration->Start()) return nullptr;
    return registration;
}

}  // namespace dovrane::sim

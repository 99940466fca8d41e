// Hot-plug through a watched descriptor: the watch follows the registration's
// life, and each event reaches the window as a device-interface broadcast.
#include "posix_notify.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace dovrane {
namespace {

// A copy of one broadcast that owns its strings, so a test can check it after the callback has
// returned and the library's record is gone.
struct Received {
    uint32_t eventType;
    uint32_t size;
    uint32_t deviceType;
    uint32_t reserved;
    DOVRANE_GUID classGuid;
    std::string name;
};

// The program's side: records what the library asks of its event loop and
// every notification it receives.
struct TestWindow {
    TestWindow()
    {
        // The callbacks are plain function pointers and cannot capture, so each finds its object
        // through this context. The object must therefore stay at its address while a registration
        // uses it.
        window.context = this;
        window.watch_fd = [](void *context, int fd, void (*dispatch)(void *, int), void *dispatchContext) {
            auto *self = static_cast<TestWindow *>(context);
            self->watched.push_back(fd);
            // Only the latest watch is kept, so one TestWindow serves one registration at a time.
            self->dispatch = dispatch;
            self->dispatchContext = dispatchContext;
        };
        window.unwatch_fd = [](void *context, int fd) { static_cast<TestWindow *>(context)->unwatched.push_back(fd); };
        window.device_change = [](void *context, uint32_t type, const DEV_BROADCAST_HDR *header) {
            auto *self = static_cast<TestWindow *>(context);
            // The callback gets only the common header. The cast relies on the record being a
            // device-interface one, whose first fields are that header.
            const auto *record = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_A *>(header);
            self->received.push_back({type, record->dbcc_size, record->dbcc_devicetype, record->dbcc_reserved,
                                      record->dbcc_classguid, std::string(record->dbcc_name)});
            // Runs after the record was copied, because the handler may destroy the registration
            // that is delivering it.
            if (self->onEvent) {
                self->onEvent();
            }
        };
    }
    DovraneNotifyWindow window{};
    std::vector<int> watched;
    std::vector<int> unwatched;
    void (*dispatch)(void *, int) = nullptr;
    void *dispatchContext = nullptr;
    std::vector<Received> received;

    // What the event loop does when fd is readable.
    void Dispatch(int fd) { dispatch(dispatchContext, fd); }
    std::function<void()> onEvent;
};

// Events travel through a pipe as lines: "+path" for an arrival, "-path" for a removal.
class PipeRegistration final : public FdNotifyRegistration {
public:
    explicit PipeRegistration(DOVRANE_WINDOW window, const Log &log = Log()) : FdNotifyRegistration(window, log)
    {
        // When no pipe can be made, the constructor returns before Watch, so the event loop is
        // never given an invalid descriptor.
        if (pipe(m_fds) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        // ReadEvents reads until the pipe is empty. On a blocking descriptor its last read would
        // hang while the write end is open.
        fcntl(m_fds[0], F_SETFL, O_NONBLOCK);
        Watch(m_fds[0]);
    }
    ~PipeRegistration() override
    {
        // Unwatching has to come first and has to happen here: the descriptors close in this
        // destructor, before the base class destructor runs, and the event loop must not keep
        // watching a closed number.
        Unwatch();
        close(m_fds[0]);
        close(m_fds[1]);
    }
    int ReadFd() const { return m_fds[0]; }
    void Send(const std::string &lines)
    {
        ASSERT_EQ(write(m_fds[1], lines.data(), lines.size()), ssize_t(lines.size()));
    }

protected:
    std::vector<DeviceEvent> ReadEvents(int fd) override
    {
        std::string text;
        char chunk[256];
        ssize_t got;
        // Ends when read returns -1 because nothing is left, or 0 at the end of the pipe. All
        // pending lines are gathered before they are split.
        while ((got = read(fd, chunk, sizeof chunk)) > 0) {
            text.append(chunk, static_cast<std::size_t>(got));
        }
        std::vector<DeviceEvent> events;
        std::size_t start = 0;
        // For "+/dev/a\n" the newline is at 7: the sign at 0 marks an arrival, the path is the 6
        // characters from 1, and the next line starts at 8. Text after the last newline is
        // dropped, so each event sent needs its own.
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            events.push_back({text[start] == '+', text.substr(start + 1, end - start - 1)});
        }
        return events;
    }

private:
    int m_fds[2] = {-1, -1};
};

constexpr DOVRANE_GUID kHidClass = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
// Three 32-bit fields take 12 bytes and the class GUID 16, which puts the name at 28.
constexpr std::size_t kNameOffset = 28;

bool SameGuid(const DOVRANE_GUID &a, const DOVRANE_GUID &b)
{
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::equal(std::begin(a.Data4), std::end(a.Data4), std::begin(b.Data4));
}

TEST(FdNotifyRegistration, WatchLastsAsLongAsTheRegistration)
{
    TestWindow program;
    // Held by pointer so that the test chooses when the registration ends.
    auto registration = std::make_unique<PipeRegistration>(&program.window);
    // The number is noted now, because the registration can no longer be asked for it after the
    // reset.
    const int fd = registration->ReadFd();
    EXPECT_EQ(program.watched, std::vector<int>{fd});
    EXPECT_NE(program.dispatch, nullptr);
    EXPECT_TRUE(program.unwatched.empty());

    registration.reset();
    EXPECT_EQ(program.unwatched, std::vector<int>{fd}) << "unwatched once, before the descriptor closes";
}

TEST(FdNotifyRegistration, DeliversArrivalAndRemovalInOrder)
{
    TestWindow program;
    PipeRegistration registration(&program.window);
    // Both events go out in one write, and one dispatch must deliver both.
    registration.Send("+/dev/hidraw3\n-/dev/hidraw7\n");
    program.Dispatch(registration.ReadFd());

    ASSERT_EQ(program.received.size(), 2U);
    // 0x8000 is the event code for an arrival and 0x8004 the one for a completed removal.
    EXPECT_EQ(program.received[0].eventType, 0x8000U);
    EXPECT_EQ(program.received[0].name, "/dev/hidraw3");
    EXPECT_EQ(program.received[1].eventType, 0x8004U);
    EXPECT_EQ(program.received[1].name, "/dev/hidraw7");

    // The pipe is empty now. The dispatch must return without blocking and must not deliver the
    // earlier events a second time.
    program.Dispatch(registration.ReadFd());  // nothing pending
    EXPECT_EQ(program.received.size(), 2U);
}

TEST(FdNotifyRegistration, DispatchForAnotherDescriptorDeliversNothing)
{
    TestWindow program;
    PipeRegistration registration(&program.window);
    registration.Send("+/dev/hidraw3\n");
    // An event is pending, so silence here shows that the descriptor number is compared with the
    // registration's own before anything is delivered.
    program.Dispatch(registration.ReadFd() + 100);
    EXPECT_TRUE(program.received.empty());
}

TEST(FdNotifyRegistration, HandlerThatCancelsTheRegistrationStopsDelivery)
{
    TestWindow program;
    auto registration = std::make_unique<PipeRegistration>(&program.window);
    const int fd = registration->ReadFd();
    // The handler destroys the registration while its own dispatch is still running. Delivery must
    // notice this after each event and stop without touching the destroyed object.
    program.onEvent = [&] { registration.reset(); };
    registration->Send("+/dev/a\n+/dev/b\n-/dev/c\n");
    program.Dispatch(fd);
    // Three events were read together, but the two after the cancelling one are dropped.
    EXPECT_EQ(program.received.size(), 1U);
    EXPECT_EQ(program.unwatched, std::vector<int>{fd});
}

TEST(FdNotifyRegistration, EachDeliveredEventIsAnEventOfTheLog)
{
    std::FILE *file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    TestWindow program;
    {
        // The inner scope ends the registration, which holds a log on this stream, before the
        // stream is read and closed.
        PipeRegistration registration(&program.window, Log(true, file));
        registration.Send("+/dev/hidraw3\n-/dev/hidraw7\n");
        program.Dispatch(registration.ReadFd());
    }
    // Moves back to the start and, as C requires, separates the log's writes from the read that
    // follows.
    std::rewind(file);
    char text[256] = {};
    const std::size_t n = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    EXPECT_EQ(std::string(text, n), "Dovrane: arrival /dev/hidraw3\nDovrane: removal /dev/hidraw7\n");
    // Logging comes in addition to delivery; the window still gets both events.
    EXPECT_EQ(program.received.size(), 2U);
}

// The event loop hands back the context it was given with the descriptor.
TEST(FdNotifyRegistration, DispatchContextIsTheOneTheLibraryGave)
{
    TestWindow first;
    TestWindow second;
    PipeRegistration one(&first.window);
    PipeRegistration two(&second.window);
    ASSERT_NE(first.dispatchContext, nullptr);
    EXPECT_NE(first.dispatchContext, second.dispatchContext);
    // Both pipes hold an event before either is dispatched, so a mixed-up context would deliver
    // the wrong path or reach the wrong window.
    two.Send("+/dev/b\n");
    one.Send("+/dev/a\n");
    second.Dispatch(two.ReadFd());
    ASSERT_EQ(second.received.size(), 1U);
    EXPECT_EQ(second.received[0].name, "/dev/b");
    EXPECT_TRUE(first.received.empty()) << "each registration reads its own descriptor only";
    first.Dispatch(one.ReadFd());
    ASSERT_EQ(first.received.size(), 1U);
    EXPECT_EQ(first.received[0].name, "/dev/a");
}

// The parameter is the number of characters after "/dev/" in the path.
class BroadcastRecord : public ::testing::TestWithParam<std::size_t> {};

// The record has the layout of DEV_BROADCAST_DEVICEINTERFACE_A: its size
// counts the path and its terminator; the class is the HID interface class.
TEST_P(BroadcastRecord, CarriesHeaderClassAndWholePath)
{
    // With 0 the path is the 5 characters "/dev/" and the size 28 + 5 + 1 = 34; with 300 it is
    // 334.
    const std::string path = "/dev/" + std::string(GetParam(), 'p');
    TestWindow program;
    // Calls the delivery function directly, without a registration or a descriptor; false marks a
    // removal, hence 0x8004 below.
    DeliverDeviceEvent(&program.window, {false, path});
    ASSERT_EQ(program.received.size(), 1U);
    const Received &r = program.received[0];
    EXPECT_EQ(r.eventType, 0x8004U);
    EXPECT_EQ(r.size, kNameOffset + path.size() + 1);
    // 5 is the device type that marks a broadcast as a device-interface record.
    EXPECT_EQ(r.deviceType, 5U);
    EXPECT_EQ(r.reserved, 0U);
    EXPECT_TRUE(SameGuid(r.classGuid, kHidClass));
    EXPECT_EQ(r.name, path);
}

// 300 makes the path longer than a 256-byte buffer would hold, so a fixed-size record that cut it
// off would fail.
INSTANTIATE_TEST_SUITE_P(PathLengths, BroadcastRecord, ::testing::Values(0U, 1U, 10U, 300U));

TEST(BroadcastRecord, NameStartsRightAfterTheClass)
{
    // A handler finds the path by this offset, so padding before the name would break it. The size
    // check in the test above builds on the same number.
    EXPECT_EQ(offsetof(DEV_BROADCAST_DEVICEINTERFACE_A, dbcc_name), kNameOffset);
    EXPECT_EQ(offsetof(DEV_BROADCAST_DEVICEINTERFACE_A, dbcc_classguid), 12U);
}

}  // namespace
}  // namespace dovrane

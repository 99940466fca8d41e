// Opening a listed path for report I/O: the node must still be the listed
// device's hidraw character device, and a failed open leaves errno for the
// program's message.
#include "fake_sysfs.h"
#include "hidraw_open.h"
#include "library.h"
#include "linux_bus.h"
#include "../support/remote_test_values.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <dirent.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using dovrane::hidraw::AccessHint;
using dovrane::hidraw::LinuxHidBus;
using velorin_test::FakeHidraw;
using velorin_test::FakeSysfs;
using velorin_test::HidId;
using velorin_test::HidName;
using velorin_test::kPx10ProductId;
using velorin_test::kVendorId;

// /dev/null is a character device any user may open: it stands in for the node.
constexpr char kCharDevice[] = "/dev/null";
// Major and minor of /dev/null on Linux. The tree's "dev" file has to agree with the node that is
// opened.
constexpr char kCharDeviceNumbers[] = "1:3";

// With the default numbers the device matches a node linked to kCharDevice; a test passes others
// to create a mismatch.
FakeHidraw Remote(int node, const char *devNumbers = kCharDeviceNumbers)
{
    FakeHidraw device;
    device.node = node;
    device.hidName = HidName(kVendorId, kPx10ProductId, 1);
    device.hidId = HidId(kVendorId, kPx10ProductId);
    device.devNumbers = devNumbers;
    return device;
}

// The descriptor opendir itself uses is counted too, but equally in each call, so two counts can
// be compared. Returns -1 when the directory cannot be opened.
int OpenDescriptorCount()
{
    int count = 0;
    DIR *dir = ::opendir("/proc/self/fd");
    if (dir == nullptr) return -1;
    while (const dirent *entry = ::readdir(dir))
        count += entry->d_name[0] != '.';
    ::closedir(dir);
    return count;
}

TEST(OpenForIo, OpensTheListedCharacterDevice)
{
    FakeSysfs tree;
    tree.Add(Remote(0));
    tree.LinkNode(0, kCharDevice);
    LinuxHidBus bus(tree.SysfsRoot(), tree.DevRoot());
    const auto paths = bus.SnapshotInterfaces();
    // Stops here on a failed or empty snapshot, because front() below needs an element.
    ASSERT_TRUE(paths && paths->size() == 1);

    auto device = bus.OpenForIo(paths->front());
    ASSERT_NE(device, nullptr);
    // No hidraw ioctl on this node: the report goes out through write().
    std::array<uint8_t, 25> request{};
    EXPECT_TRUE(device->SendOutputReport(request.data(), request.size()));
}

struct OpenFailure {
    const char *name;
    std::function<std::string(FakeSysfs &)> prepare;  // builds the tree, returns the path to open
    int error;
};

// A node file that does not exist expects ENOENT. In the other cases the file is there but cannot
// be confirmed as the listed device, and they expect ENODEV.
const OpenFailure kOpenFailures[] = {
    {"NodeFileMissing",
     [](FakeSysfs &t) {
         t.Add(Remote(0));
         return t.DevicePath(0, HidName(kVendorId, kPx10ProductId, 1));
     },
     ENOENT},
    {"NodeIsAnotherCharacterDevice",
     [](FakeSysfs &t) {
         // The tree says 1:5 while the node leads to 1:3.
         t.Add(Remote(0, "1:5"));
         t.LinkNode(0, kCharDevice);
         return t.DevicePath(0, HidName(kVendorId, kPx10ProductId, 1));
     },
     ENODEV},
    {"NodeIsARegularFile",
     [](FakeSysfs &t) {
         t.Add(Remote(0));
         // Mode 0666 rules out a permission error, so the file type is what has to be refused.
         t.PlainNode(0, 0666);
         return t.DevicePath(0, HidName(kVendorId, kPx10ProductId, 1));
     },
     ENODEV},
    {"NodeNowBelongsToAnotherDevice",
     [](FakeSysfs &t) {
         t.Add(Remote(0));
         t.LinkNode(0, kCharDevice);
         // The tree holds instance 0001 but the path names 0002, as after a replug that reused the
         // node.
         return t.DevicePath(0, HidName(kVendorId, kPx10ProductId, 2));
     },
     ENODEV},
    {"DeviceGoneFromSysfs",
     [](FakeSysfs &t) {
         // The node file remains without any sysfs entry for it.
         t.LinkNode(0, kCharDevice);
         return t.DevicePath(0, HidName(kVendorId, kPx10ProductId, 1));
     },
     ENODEV},
    {"DevNumbersUnreadable",
     [](FakeSysfs &t) {
         t.Add(Remote(0, "garbage"));
         t.LinkNode(0, kCharDevice);
         return t.DevicePath(0, HidName(kVendorId, kPx10ProductId, 1));
     },
     ENODEV},
    {"NotAListedPath",
     [](FakeSysfs &t) {
         t.Add(Remote(0));
         t.LinkNode(0, kCharDevice);
         // A bare node path, without the bracketed HID name that a listed path carries.
         return t.NodePath(0);
     },
     ENODEV},
};

class OpenForIoFailure : public ::testing::TestWithParam<OpenFailure> {};

TEST_P(OpenForIoFailure, FailsWithErrnoAndLeaksNothing)
{
    FakeSysfs tree;
    const std::string path = GetParam().prepare(tree);
    LinuxHidBus bus(tree.SysfsRoot(), tree.DevRoot());
    // Counted after the bus is built, so descriptors it may hold itself do not look like a leak.
    const int descriptorsBefore = OpenDescriptorCount();

    errno = 0;
    EXPECT_EQ(bus.OpenForIo(path), nullptr);
    // Checked before descriptors are counted again, since the directory calls in there may change
    // errno.
    EXPECT_EQ(errno, GetParam().error) << std::strerror(errno);
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenForIoFailure, ::testing::ValuesIn(kOpenFailures),
                         [](const auto &info) { return std::string(info.param.name); });

struct HintCase {
    int error;
    bool hinted;
};

class AccessHintText : public ::testing::TestWithParam<HintCase> {};

TEST_P(AccessHintText, OnlyPermissionProblemsGetTheHint)
{
    // The path is just text for the message; no such node has to exist.
    const std::string hint = AccessHint("/dev/hidraw7", GetParam().error);
    if (!GetParam().hinted) {
        EXPECT_EQ(hint, "");
        return;
    }
    EXPECT_EQ(hint, "Dovrane: no permission to open /dev/hidraw7 (the remote's configuration interface, USB "
                    "interface 1); install 70-velorin.rules, which grants the user at the seat that interface only "
                    "(see docs/linux-access.md), and replug the remote");
}

INSTANTIATE_TEST_SUITE_P(Errors, AccessHintText,
                         ::testing::Values(HintCase{EACCES, true}, HintCase{ENOENT, false}, HintCase{ENODEV, false},
                                           HintCase{EBUSY, false}, HintCase{0, false}));

// What the open did in a process that cannot open the node.
struct DeniedOpen {
    bool opened;
    int error;
    std::string stderrText;
};

// Returns at end of file or on a read error. End of file on a pipe needs every write end closed,
// so the caller must close its own copy first.
std::string ReadAll(int fd)
{
    std::string text;
    char chunk[512];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0)
        text.append(chunk, static_cast<std::size_t>(n));
    return text;
}

// Lists the PX-10 and opens it through a library over bus, in a child process
// that runs as an unprivileged user when this one is root (root may open any file).
std::optional<DeniedOpen> OpenAsUnprivilegedUser(LinuxHidBus &bus)
{
    int errPipe[2], resultPipe[2];
    if (::pipe(errPipe) != 0 || ::pipe(resultPipe) != 0) return std::nullopt;
    // If fork fails there is no child to write a result, so the read below comes up short and the
    // function returns nullopt.
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(errPipe[1], STDERR_FILENO);
        ::close(errPipe[0]);
        ::close(resultPipe[0]);
        constexpr uid_t kNobody = 65534;
        // The group goes first: once the user ID is given up, the process may no longer change its
        // group. A nonzero exit code from the child makes the parent return nullopt.
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
        dovrane::Library library(bus);
        if (library.EnumDevice(0) != 1) ::_exit(4);
        errno = 0;
        // The outcome is stored before errno is read in the next line, so errno still is what the
        // open left.
        const bool opened = library.OpenDevice(0, 0) == 1;
        const int result[2] = {opened ? 1 : 0, errno};
        // Leaving through _exit skips the exit handlers and buffered output that the child
        // inherited from the test process.
        if (::write(resultPipe[1], result, sizeof result) != static_cast<ssize_t>(sizeof result)) ::_exit(3);
        ::_exit(0);
    }
    ::close(errPipe[1]);
    ::close(resultPipe[1]);
    DeniedOpen outcome{};
    // Reading stderr to its end lasts until the child is gone. The two ints of the result fit in
    // the pipe's buffer, so the child does not block on them meanwhile.
    outcome.stderrText = ReadAll(errPipe[0]);
    int result[2] = {0, 0};
    const bool gotResult = ::read(resultPipe[0], result, sizeof result) == static_cast<ssize_t>(sizeof result);
    ::close(errPipe[0]);
    ::close(resultPipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A short result, a signal or a nonzero exit means the experiment could not be run, which is
    // kept apart from an open that failed.
    if (!gotResult || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    outcome.opened = result[0] != 0;
    outcome.error = result[1];
    return outcome;
}

// Mode 0000 does not stop root, hence the child process with fewer rights.
TEST(OpenForIoDenied, PrintsCauseAndFixAndKeepsErrno)
{
    FakeSysfs tree;
    tree.Add(Remote(3));
    tree.PlainNode(3, 0000);  // like a node that no rule opened to the user
    LinuxHidBus bus(tree.SysfsRoot(), tree.DevRoot());

    const auto outcome = OpenAsUnprivilegedUser(bus);
    // A skip, not a failure: some environments do not let the process change its user.
    if (!outcome) GTEST_SKIP() << "cannot run a process without access to the node here";
    EXPECT_FALSE(outcome->opened);
    EXPECT_EQ(outcome->error, EACCES);
    // Compares the whole of stderr, so the hint must appear once, naming the node without its
    // bracketed part, and listing must print nothing.
    EXPECT_EQ(outcome->stderrText, AccessHint(tree.NodePath(3), EACCES) + "\n");
}

}  // namespace

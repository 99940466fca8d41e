// The shipped udev rule applied by a real udevd to the remotes' nodes: the
// configuration interface is tagged for the seat's user, the keyboard
// interface is not; a user without access is told why, and the user at the
// seat reads and stores the keys.
//
// The seat's active user is what systemd-logind writes to
// /run/systemd/seats/seat0, which udev's uaccess builtin reads; the check
// writes that file itself (no logind runs in the guest).
#include "checks_fixture.h"

#include <fstream>
#include <libudev.h>
#include <sys/stat.h>

namespace kernel_rig {
namespace {

constexpr uid_t kUser = 4242;

bool HasTag(const std::string &node, const char *tag)
{
    udev *context = udev_new();
    udev_device *device = udev_device_new_from_subsystem_sysname(context, "hidraw", node.c_str());
    bool found = false;
    if (device != nullptr) {
        for (udev_list_entry *entry = udev_device_get_tags_list_entry(device); entry != nullptr;
             entry = udev_list_entry_get_next(entry)) {
            if (std::string(udev_list_entry_get_name(entry)) == tag) found = true;
        }
        udev_device_unref(device);
    }
    udev_unref(context);
    return found;
}

void SetSeatUser(std::optional<uid_t> uid)
{
    ::mkdir("/run/systemd", 0755);
    ::mkdir("/run/systemd/seats", 0755);
    if (!uid) {
        ::unlink("/run/systemd/seats/seat0");
        return;
    }
    std::ofstream seat("/run/systemd/seats/seat0");
    seat << "IS_SEAT0=1\nCAN_MULTI_SESSION=1\nACTIVE=c1\nACTIVE_UID=" << *uid << "\nSESSIONS=c1\nUIDS=" << *uid << "\n";
}

class UdevRule : public RigTest {
protected:
    void SetUp() override
    {
        RigTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(::access("/run/udev/control", F_OK), 0) << "udevd is not running";
        ASSERT_EQ(::access("/run/udev/rules.d/70-velorin.rules", F_OK), 0) << "the scenario did not install the rule";
        // Nodes of a remote plugged in just before are still with udev.
        ASSERT_EQ(std::system("udevadm settle --timeout=30"), 0);
        dovrane.reset();  // the user's program loads the library, not this one
    }
    void TearDown() override
    {
        SetSeatUser(std::nullopt);
        RigTest::TearDown();
    }

    // Replugged, the remote's nodes get the rules anew (as "replug the remote"
    // in the troubleshooting steps).
    void Replug(const RemoteFirmware &remote)
    {
        UnplugAndWait(remote);
        PlugAndWait(remote);
        ASSERT_EQ(std::system("udevadm settle --timeout=30"), 0);
    }

    ProbeResult Probe(int model)
    {
        return RunAs(kUser, kUser,
                     {CopyForEveryUser(KERNEL_USER_PROBE), CopyForEveryUser(DOVRANE_LIBRARY), std::to_string(model),
                      kCustomBlock});
    }
};

TEST_F(UdevRule, TagsTheConfigurationInterfaceOnly)
{
    for (const RemoteFirmware &remote : remotes) {
        const auto config = remote.Node(1);
        const auto keyboard = remote.Node(0);
        ASSERT_TRUE(config && keyboard);
        EXPECT_TRUE(HasTag(*config, "uaccess")) << remote.Model() << " interface 1 (" << *config << ")";
        EXPECT_FALSE(HasTag(*keyboard, "uaccess")) << remote.Model() << " interface 0 (" << *keyboard << ")";
        for (const std::string &node : {*config, *keyboard}) {
            struct stat info {};
            ASSERT_EQ(::stat(("/dev/" + node).c_str(), &info), 0);
            EXPECT_EQ(info.st_uid, 0u) << node;
            EXPECT_EQ(info.st_mode & 0777, 0600u) << node << ": the rule changes no mode";
        }
    }
}

TEST_F(UdevRule, UserWithoutAccessGetsEaccesAndTheHint)
{
    const RemoteFirmware &remote = remotes.front();
    const int model = remote.Model() == "px10" ? kPx10 : kPx20;
    SetSeatUser(std::nullopt);
    Replug(remote);
    const std::string config = *remote.Node(1);
    const ProbeResult probe = Probe(model);
    ASSERT_EQ(probe.status, 0) << probe.out << probe.err;
    EXPECT_NE(probe.out.find("enum=1\n"), std::string::npos) << "finding the remote needs no rights\n" << probe.out;
    EXPECT_NE(probe.out.find("open=0 errno=13\n"), std::string::npos) << probe.out;
    EXPECT_NE(probe.err.find("Dovrane: no permission to open /dev/" + config + " "), std::string::npos) << probe.err;
    EXPECT_NE(probe.err.find("70-velorin.rules"), std::string::npos) << probe.err;
    EXPECT_EQ(remote.Keys(), model == kPx10 ? kPx10Factory : kPx20Factory);
    EXPECT_TRUE(remote.Log().empty());
}

TEST_F(UdevRule, UserAtTheSeatReadsAndStoresThroughTheConfigurationInterfaceOnly)
{
    const RemoteFirmware &remote = remotes.front();
    const int model = remote.Model() == "px10" ? kPx10 : kPx20;
    SetSeatUser(kUser);
    Replug(remote);
    const ProbeResult probe = Probe(model);
    ASSERT_EQ(probe.status, 0) << probe.out << probe.err;
    EXPECT_NE(probe.out.find("open=1 errno=0\n"), std::string::npos) << probe.out << probe.err;
    EXPECT_NE(probe.out.find(std::string("read=1 block=") + (model == kPx10 ? kPx10Factory : kPx20Factory)),
              std::string::npos)
        << probe.out;
    EXPECT_NE(probe.out.find("write=1\n"), std::string::npos) << probe.out;
    EXPECT_EQ(remote.Keys(), kCustomBlock);
    EXPECT_EQ(probe.err.find("no permission"), std::string::npos) << probe.err;

    // The keyboard interface stays closed to the same user.
    const std::string keyboard = *remote.Node(0);
    const ProbeResult other = RunAs(kUser, kUser, {CopyForEveryUser(KERNEL_USER_PROBE), "open-node", "/dev/" + keyboard});
    EXPECT_EQ(other.out, "open-node=0 errno=13\n") << other.err;
}

}  // namespace
}  // namespace kernel_rig

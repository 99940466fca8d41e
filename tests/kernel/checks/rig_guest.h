// What the checks inside the guest use: the remotes' firmware (through its
// control socket), the kernel's view of them in sysfs, and waiting.
#ifndef KERNEL_RIG_GUEST_H
#define KERNEL_RIG_GUEST_H

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kernel_rig {

// One remote on the dummy bus, as the scenario put it there (RIG_REMOTES
// names each model's control socket: "px10:/run/remotes/px10.sock ...").
class RemoteFirmware {
public:
    RemoteFirmware(std::string model, std::string socket);

    const std::string &Model() const { return m_model; }
    // The gadget's name, which is also the USB device's serial number.
    const std::string &Name() const { return m_name; }
    std::string ProductId() const { return m_model == "px10" ? "3013" : "3014"; }
    // The hidraw node the kernel made for this remote's interface ("hidraw3").
    std::optional<std::string> Node(int interfaceNumber) const;

    // Sends one command; throws on an error reply or a dead socket.
    std::vector<std::string> Command(const std::string &line) const;

    std::string Keys() const { return Command("keys").at(0); }
    void SetKeys(const std::string &hex) const { Command("keys " + hex); }
    void SetFault(const std::string &fault) const { Command("fault " + fault); }
    std::vector<std::string> Log() const { return Command("log"); }
    std::vector<std::string> Sent() const { return Command("sent"); }
    // Both in the order they crossed: "in HEX" and "out HEX".
    std::vector<std::string> Wire() const { return Command("wire"); }
    void ClearLog() const { Command("clear-log"); }
    bool Connected() const;
    void Unplug() const { Command("unplug"); }
    void Plug() const { Command("plug"); }

private:
    std::string m_model;
    std::string m_socket;
    std::string m_name;
};

// The remotes the scenario set up; empty when RIG_REMOTES is not set.
std::vector<RemoteFirmware> RemotesFromEnvironment();

// The hidraw node ("hidraw3") of a remote's interface, as the kernel made
// it; with a serial, of the remote with that serial only.
std::optional<std::string> HidrawNodeOf(const std::string &productId, int interfaceNumber,
                                        const std::string &serial = {});
// The USB interface folder in sysfs above a hidraw node.
std::optional<std::string> UsbInterfaceOf(const std::string &node);
std::string ReadAttribute(const std::string &path);

// The path the library lists for a hidraw node: "/dev/hidraw3[0003:0EF5:3013.0004]",
// the node and the name of the HID device above it.
std::string LibraryPathOf(const std::string &node);

// The hidraw nodes this process has open ("hidraw3"), from /proc/self/fd.
std::vector<std::string> OpenHidrawNodes();

// Polls `done` every 20 ms until it holds or the time is up.
bool WaitUntil(const std::function<bool()> &done, std::chrono::milliseconds limit);

// Lines of dmesg since the last call (the checks quote what the kernel said).
std::vector<std::string> KernelMessagesSince(std::size_t &seen);

// A child process run under another user: its exit status and its output.
struct ProbeResult {
    int status = -1;
    std::string out;
    std::string err;
};
ProbeResult RunAs(uid_t uid, gid_t gid, const std::vector<std::string> &argv);

// A copy of the host's file `path` in a folder of the guest that every user
// can reach (0755, on the guest's /run), for a program run under another
// user: the build tree may sit below a folder only its owner may enter.
std::string CopyForEveryUser(const std::string &path);

}  // namespace kernel_rig

#endif

/*
 * Drives the remotes' firmware and looks up what the kernel made of them. Each firmware command
 * opens its own connection to a Unix socket, so no connection outlives a call. Nodes are found
 * through sysfs, from a hidraw name up to its USB interface folder and on to the device folder
 * above it. The other helpers poll a condition, read dmesg, or run a program under another user
 * with its output caught in temporary files. A node or attribute that is not found comes back
 * empty, while socket and temporary file failures throw.
 */
#include "rig_guest.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kernel_rig {

namespace {

// The rewind matters to RunAs: its child writes through duplicates of the same descriptors, which
// share one file offset, so reading on from there would give nothing. A read error ends the text
// as end of file does.
std::string ReadFd(int fd)
{
    std::string text;
    char chunk[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    return text;
}

}  // namespace

RemoteFirmware::RemoteFirmware(std::string model, std::string socket)
    : m_model(std::move(model)), m_socket(std::move(socket))
{
    // The scenario names each socket after its gadget: /run/remotes/NAME.sock.
    const std::size_t slash = m_socket.rfind('/');
    m_name = m_socket.substr(slash == std::string::npos ? 0 : slash + 1);
    // "px10.sock" becomes "px10". A bare ".sock" stays as it is, since an empty name would make
    // HidrawNodeOf match a remote of any serial.
    if (m_name.size() > 5 && m_name.compare(m_name.size() - 5, 5, ".sock") == 0) m_name.resize(m_name.size() - 5);
}

std::optional<std::string> RemoteFirmware::Node(int interfaceNumber) const
{
    return HidrawNodeOf(ProductId(), interfaceNumber, m_name);
}

// The reply is a status line, the data lines and a closing "." line: "ok\nconnected 1\n.\n" gives
// the one entry "connected 1".
std::vector<std::string> RemoteFirmware::Command(const std::string &line) const
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The copy stops a byte short of the field, so the zeroed address keeps its terminator.
    std::memcpy(address.sun_path, m_socket.c_str(), std::min(m_socket.size() + 1, sizeof address.sun_path - 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) < 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("no firmware on " + m_socket + ": " + std::strerror(errno));
    }
    const std::string request = line + "\n";
    if (::write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
        ::close(fd);
        throw std::runtime_error("cannot send to " + m_socket);
    }
    std::string reply;
    char chunk[4096];
    // A stream may deliver the reply in pieces, so reading goes on until the closing line or the
    // end of the stream.
    while (reply.size() < 2 || reply.compare(reply.size() - 2, 2, ".\n") != 0) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        reply.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    std::istringstream lines(reply);
    std::string status;
    std::getline(lines, status);
    // A connection closed without a reply leaves the status empty and throws here too.
    if (status != "ok") throw std::runtime_error(m_model + " firmware: " + line + ": " + status);
    std::vector<std::string> data;
    for (std::string entry; std::getline(lines, entry) && entry != ".";)
        data.push_back(entry);
    return data;
}

bool RemoteFirmware::Connected() const
{
    for (const std::string &line : Command("state")) {
        if (line == "connected 1") return true;
    }
    return false;
}

std::vector<RemoteFirmware> RemotesFromEnvironment()
{
    std::vector<RemoteFirmware> remotes;
    const char *value = std::getenv("RIG_REMOTES");
    if (value == nullptr) return remotes;
    std::istringstream words(value);
    for (std::string word; words >> word;) {
        // Only the first colon splits the word; a word without one is skipped.
        const std::size_t colon = word.find(':');
        if (colon != std::string::npos) remotes.emplace_back(word.substr(0, colon), word.substr(colon + 1));
    }
    return remotes;
}

std::string ReadAttribute(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string text = ReadFd(fd);
    ::close(fd);
    // Sysfs ends its values with a newline, which would defeat the exact comparisons in
    // HidrawNodeOf.
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

std::optional<std::string> UsbInterfaceOf(const std::string &node)
{
    // "device" is a symbolic link, and realpath follows it before applying "..", so this gives the
    // parent of the HID device, not the hidraw folder.
    char *resolved = ::realpath(("/sys/class/hidraw/" + node + "/device/..").c_str(), nullptr);
    if (resolved == nullptr) return std::nullopt;
    std::string path = resolved;
    std::free(resolved);
    // Only a USB interface has this attribute, so HID devices on other buses are turned away here.
    if (ReadAttribute(path + "/bInterfaceNumber").empty()) return std::nullopt;
    return path;
}

std::string LibraryPathOf(const std::string &node)
{
    char *resolved = ::realpath(("/sys/class/hidraw/" + node + "/device").c_str(), nullptr);
    // For a node that is gone the brackets stay empty: "/dev/hidraw3[]".
    const std::string device = resolved != nullptr ? resolved : "";
    std::free(resolved);
    return "/dev/" + node + "[" + device.substr(device.rfind('/') + 1) + "]";
}

std::optional<std::string> HidrawNodeOf(const std::string &productId, int interfaceNumber, const std::string &serial)
{
    DIR *dir = ::opendir("/sys/class/hidraw");
    if (dir == nullptr) return std::nullopt;
    std::optional<std::string> found;
    char wanted[8];
    // Sysfs writes the interface number as two hex digits, so 1 must be compared as "01".
    std::snprintf(wanted, sizeof wanted, "%02x", interfaceNumber);
    while (const dirent *entry = ::readdir(dir)) {
        const std::string node = entry->d_name;
        if (node.rfind("hidraw", 0) != 0) continue;
        const auto usbInterface = UsbInterfaceOf(node);
        if (!usbInterface) continue;
        if (ReadAttribute(*usbInterface + "/bInterfaceNumber") == wanted &&
            ReadAttribute(*usbInterface + "/../idVendor") == "0ef5" &&
            ReadAttribute(*usbInterface + "/../idProduct") == productId &&
            (serial.empty() || ReadAttribute(*usbInterface + "/../serial") == serial)) {
            found = node;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

std::vector<std::string> OpenHidrawNodes()
{
    std::vector<std::string> nodes;
    DIR *dir = ::opendir("/proc/self/fd");
    if (dir == nullptr) return nodes;
    while (const dirent *entry = ::readdir(dir)) {
        char target[256];
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        // readlink adds no terminator, so the path is built from the returned length. Entries that
        // are no links, such as "." and "..", fail and are skipped.
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        if (n <= 0) continue;
        const std::string path(target, static_cast<std::size_t>(n));
        if (path.rfind("/dev/hidraw", 0) == 0) nodes.push_back(path.substr(5));
    }
    ::closedir(dir);
    return nodes;
}

bool WaitUntil(const std::function<bool()> &done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Checked before the clock, so the condition is tried at least once, even with a limit of
        // zero.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::vector<std::string> KernelMessagesSince(std::size_t &seen)
{
    std::vector<std::string> lines;
    FILE *pipe = ::popen("dmesg 2>/dev/null", "r");
    if (pipe == nullptr) return lines;
    char buffer[1024];
    std::size_t index = 0;
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        // With `seen` at 2 and five lines in dmesg, the last three are returned and `seen` becomes
        // 5. Starting from 0 returns everything and sets the mark.
        if (index++ < seen) continue;
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        lines.push_back(line);
    }
    ::pclose(pipe);
    seen = index;
    return lines;
}

ProbeResult RunAs(uid_t uid, gid_t gid, const std::vector<std::string> &argv)
{
    ProbeResult result;
    // Files rather than pipes let the child write any amount while the parent only waits. Unlinked
    // at once, they vanish when the last descriptor closes.
    char outName[] = "/tmp/probe-out.XXXXXX";
    char errName[] = "/tmp/probe-err.XXXXXX";
    const int out = ::mkstemp(outName);
    const int err = ::mkstemp(errName);
    if (out < 0 || err < 0) throw std::runtime_error("mkstemp failed");
    ::unlink(outName);
    ::unlink(errName);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        // Groups go first: once the root user ID is given up, the process may no longer change
        // them.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0) {
            std::perror("cannot become the user");
            ::_exit(126);
        }
        std::vector<char *> args;
        for (const std::string &arg : argv)
            args.push_back(const_cast<char *>(arg.c_str()));
        // execv needs the closing null pointer and does not search PATH, so the first argument
        // must be a path.
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        std::perror("execv");
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by signal 9 reports 137, as in a shell.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadFd(out);
    result.err = ReadFd(err);
    ::close(out);
    ::close(err);
    return result;
}

std::string CopyForEveryUser(const std::string &path)
{
    namespace fs = std::filesystem;
    const fs::path folder = "/run/velorin-every-user";
    fs::create_directories(folder);
    // Set explicitly because the umask may have narrowed the mode of a new folder.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    const fs::path copy = folder / fs::path(path).filename();
    fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
    // copy_file carries over the source's mode, which may shut other users out.
    fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    return copy.string();
}

}  // namespace kernel_rig

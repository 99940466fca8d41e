// The remote's firmware in the kernel rig: plays a PX-10 or PX-20 on the
// gadget side of a dummy USB controller. It reads the output reports the
// host sends to the remote's configuration interface from /dev/hidgN, answers
// them on the interrupt IN endpoint as the remote does (or with the fault it
// was told to show), and keeps a log of everything that crossed the wire.
//
//   pxfirmware serve --model px10|px20 --udc NAME --control SOCKET
//                    [--name GADGET] [--no-out-endpoint] [--log FILE]
//   pxfirmware ctl SOCKET COMMAND [ARG]
//
// "serve" makes the remote's gadget in configfs (named GADGET, by default
// the model), binds it to the UDC, and answers on its configuration
// interface's /dev/hidgN until SIGTERM or SIGINT, when it takes the gadget
// apart again (the remote is unplugged for good). The control socket
// appears once the remote is on the bus.
//
// Commands on the control socket, one line each; the reply is "ok" or
// "error TEXT", then data lines, then a line with a single ".":
//   keys [HEX]      the stored 16-byte block (32 hex digits)
//   fault KIND [after N]
//                   none, silent, late=MS, bad-ack, bad-crc, crc-swapped,
//                   short, unplug-on-request; with "after N" the remote
//                   answers N more requests as before and shows the fault
//                   from the next one on
//   log             every report received, oldest first, as spaced hex
//   sent            every answer written to the wire
//   wire            both in the order they crossed: "in HEX" and "out HEX"
//   clear-log       forgets all three
//   pending         answers waiting for their time
//   unplug, plug    leave or join the bus: the gadget is unbound from its UDC
//                   and bound again, as pulling the cable and plugging it
//                   in (after the UDC's soft_connect is switched off and on,
//                   dummy_hcd's device no longer answers its address)
//   state           model, fault, and whether it is on the bus
#include "gadget.h"
#include "remote_logic.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace kernel_rig;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kReadBytes = 64;
constexpr std::size_t kMaxLogLines = 10000;

struct Options {
    GadgetShape gadget;
    std::string udc;
    std::string control;
    std::string logFile;
};

// Opens the configuration interface's node, waiting up to two seconds for
// it to appear after a bind.
int OpenHidg(const Options &options)
{
    for (int attempt = 0; attempt < 200; ++attempt) {
        const std::string node = FunctionNode(options.gadget.name, kConfigFunction);
        if (!node.empty()) {
            const int fd = ::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) return fd;
        }
        ::usleep(10000);
    }
    return -1;
}

volatile std::sig_atomic_t g_stop = 0;

void Stop(int)
{
    g_stop = 1;
}

struct Scheduled {
    Clock::time_point due;
    std::vector<uint8_t> bytes;
};

struct Client {
    int fd;
    std::string pending;
};

class Firmware {
public:
    Firmware(const Options &options, int hidg, FILE *log)
        : m_options(options), m_hidg(hidg), m_log(log), m_logic(options.gadget.model), m_start(Clock::now())
    {}

    int Hidg() const { return m_hidg; }
    void Close()
    {
        if (m_hidg >= 0) ::close(m_hidg);
        m_hidg = -1;
    }

    // How long poll may sleep before the next answer is due (-1: none waits).
    int PollTimeoutMs() const
    {
        if (m_queue.empty()) return -1;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_queue.front().due - Clock::now()).count();
        return left > 0 ? static_cast<int>(left) : 0;
    }
    bool AnswerDue() const { return !m_queue.empty() && m_queue.front().due <= Clock::now(); }

    void OnReadable()
    {
        uint8_t report[kReadBytes];
        const ssize_t n = ::read(m_hidg, report, sizeof report);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) return;
            Note("read failed: " + std::string(std::strerror(errno)));
            ::usleep(20000);  // off the bus the node may stay readable with nothing to give
            return;
        }
        const std::string hex = pxsim::HexBytes(report, static_cast<std::size_t>(n), true);
        Remember(m_received, hex);
        Remember(m_wire, "in " + hex);
        Note("in  " + hex);
        Reply reply = m_logic.Receive(report, static_cast<std::size_t>(n));
        if (reply.unplug) {
            Note("unplug on request");
            Connect(false);
            return;
        }
        if (!reply.answer) return;
        Scheduled next{Clock::now() + std::chrono::milliseconds(reply.delayMs), std::move(*reply.answer)};
        auto at = m_queue.begin();
        while (at != m_queue.end() && at->due <= next.due)
            ++at;
        m_queue.insert(at, std::move(next));
    }

    void OnWritable()
    {
        if (!AnswerDue()) return;
        const std::vector<uint8_t> &bytes = m_queue.front().bytes;
        const ssize_t n = ::write(m_hidg, bytes.data(), bytes.size());
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;  // the last answer is still on its way
        const std::string hex = pxsim::HexBytes(bytes.data(), bytes.size(), true);
        if (n < 0) {
            Note("answer dropped (" + std::string(std::strerror(errno)) + "): " + hex);
        } else {
            Remember(m_sent, hex);
            Remember(m_wire, "out " + hex);
            Note("out " + hex);
        }
        m_queue.pop_front();
    }

    std::string Command(const std::string &line)
    {
        const std::size_t space = line.find(' ');
        const std::string verb = line.substr(0, space);
        const std::string arg = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (verb == "keys") {
            if (arg.empty())
                return "ok\n" + pxsim::HexBytes(m_logic.Keys().data(), m_logic.Keys().size(), false) + "\n";
            const auto bytes = pxsim::ParseHexBytes(arg, pxsim::kBlockLength);
            if (!bytes || bytes->size() != pxsim::kBlockLength) return "error a block is 16 bytes (32 hex digits)\n";
            Block block;
            std::copy(bytes->begin(), bytes->end(), block.begin());
            m_logic.SetKeys(block);
            Note("keys " + arg);
            return "ok\n";
        }
        if (verb == "fault") {
            const std::size_t after = arg.find(" after ");
            const auto fault = pxsim::ParseFault(arg.substr(0, after));
            if (!fault) return "error unknown fault: " + arg + "\n";
            int requests = 0;
            if (after != std::string::npos) {
                const auto count = ParseCount(arg.substr(after + 7));
                if (!count) return "error \"after\" takes a count of requests: " + arg + "\n";
                requests = *count;
            }
            m_logic.SetFault(*fault, requests);
            Note("fault " + arg);
            return "ok\n";
        }
        if (verb == "log" || verb == "sent" || verb == "wire") {
            std::string reply = "ok\n";
            for (const std::string &entry : verb == "log" ? m_received : verb == "sent" ? m_sent : m_wire) {
                reply += entry + "\n";
            }
            return reply;
        }
        if (verb == "clear-log") {
            m_received.clear();
            m_sent.clear();
            m_wire.clear();
            return "ok\n";
        }
        if (verb == "pending") return "ok\n" + std::to_string(m_queue.size()) + "\n";
        if (verb == "unplug" || verb == "plug") {
            const std::string error = Connect(verb == "plug");
            return error.empty() ? "ok\n" : "error " + error + "\n";
        }
        if (verb == "state") {
            return "ok\nmodel " + std::string(m_options.gadget.model == Model::Px10 ? "px10" : "px20") + "\nfault " +
                   pxsim::FormatFault(m_logic.CurrentFault()) + "\nconnected " + (m_connected ? "1" : "0") + "\n";
        }
        return "error unknown command: " + verb + "\n";
    }

private:
    static std::optional<int> ParseCount(const std::string &text)
    {
        int count = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
        if (text.empty() || error != std::errc() || end != text.data() + text.size() || count < 0) return std::nullopt;
        return count;
    }

    static void Remember(std::deque<std::string> &list, const std::string &line)
    {
        if (list.size() == kMaxLogLines) list.pop_front();
        list.push_back(line);
    }

    // Joins or leaves the bus as a plug would: the host sees a connect or a
    // disconnect. A remote off the bus forgets the answers it still owed.
    std::string Connect(bool on)
    {
        std::string error;
        if (on == m_connected) {
            error = on ? "already plugged in" : "already unplugged";
        } else if (!on) {
            ::close(m_hidg);  // before the function goes: its node goes with it
            m_hidg = -1;
            m_queue.clear();
            error = UnbindGadget(m_options.gadget.name);
            m_connected = false;
        } else {
            error = BindGadget(m_options.gadget.name, m_options.udc);
            if (error.empty()) {
                m_connected = true;
                m_hidg = OpenHidg(m_options);
                if (m_hidg < 0) error = "the function's node did not come back";
            }
        }
        Note(std::string(on ? "plug" : "unplug") + (error.empty() ? "" : " failed: " + error));
        return error;
    }

    void Note(const std::string &text)
    {
        if (m_log == nullptr) return;
        const double seconds = std::chrono::duration<double>(Clock::now() - m_start).count();
        std::fprintf(m_log, "%9.3f %s\n", seconds, text.c_str());
        std::fflush(m_log);
    }

    const Options &m_options;
    int m_hidg;
    FILE *m_log;
    RemoteLogic m_logic;
    Clock::time_point m_start;
    std::deque<Scheduled> m_queue;
    std::deque<std::string> m_received;
    std::deque<std::string> m_sent;
    std::deque<std::string> m_wire;
    bool m_connected = true;
};

int Listen(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ::unlink(path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) < 0 || ::listen(fd, 8) < 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const std::string &text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

int Serve(const Options &options)
{
    const std::string made = CreateGadget(options.gadget, options.udc);
    if (!made.empty()) {
        std::fprintf(stderr, "pxfirmware: cannot put the remote on %s: %s\n", options.udc.c_str(), made.c_str());
        return 1;
    }
    const int hidg = OpenHidg(options);
    if (hidg < 0) {
        std::fprintf(stderr, "pxfirmware: the gadget %s has no node for %s\n", options.gadget.name.c_str(),
                     kConfigFunction);
        return 1;
    }
    const int listener = Listen(options.control);
    if (listener < 0) {
        std::fprintf(stderr, "pxfirmware: cannot listen on %s: %s\n", options.control.c_str(), std::strerror(errno));
        return 1;
    }
    FILE *log = options.logFile.empty() ? nullptr : std::fopen(options.logFile.c_str(), "a");
    Firmware firmware(options, hidg, log);
    std::vector<Client> clients;
    std::signal(SIGPIPE, SIG_IGN);
    struct sigaction stop {};
    stop.sa_handler = Stop;  // without SA_RESTART: the signal ends the poll at once
    ::sigaction(SIGTERM, &stop, nullptr);
    ::sigaction(SIGINT, &stop, nullptr);

    while (!g_stop) {
        std::vector<pollfd> fds;
        fds.push_back({firmware.Hidg(), static_cast<short>(POLLIN | (firmware.AnswerDue() ? POLLOUT : 0)), 0});
        fds.push_back({listener, POLLIN, 0});
        for (const Client &client : clients)
            fds.push_back({client.fd, POLLIN, 0});
        const int ready = ::poll(fds.data(), fds.size(), firmware.PollTimeoutMs());
        if (ready < 0) {
            if (errno == EINTR) continue;
            std::perror("pxfirmware: poll");
            break;
        }
        if (fds[0].revents & POLLIN) firmware.OnReadable();
        if (firmware.AnswerDue() && (fds[0].revents & POLLOUT)) firmware.OnWritable();
        if (fds[1].revents & POLLIN) {
            const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) clients.push_back({fd, {}});
        }
        for (std::size_t i = 2; i < fds.size(); ++i) {
            if (fds[i].revents == 0) continue;
            Client &client = clients[i - 2];
            char chunk[4096];
            const ssize_t n = ::read(client.fd, chunk, sizeof chunk);
            if (n <= 0) {
                ::close(client.fd);
                client.fd = -1;
                continue;
            }
            client.pending.append(chunk, static_cast<std::size_t>(n));
            std::size_t newline;
            while ((newline = client.pending.find('\n')) != std::string::npos) {
                const std::string line = client.pending.substr(0, newline);
                client.pending.erase(0, newline + 1);
                if (!WriteAll(client.fd, firmware.Command(line) + ".\n")) break;
            }
        }
        std::erase_if(clients, [](const Client &client) { return client.fd < 0; });
    }
    for (const Client &client : clients)
        ::close(client.fd);
    ::close(listener);
    ::unlink(options.control.c_str());
    firmware.Close();
    const std::string removed = RemoveGadget(options.gadget.name);
    if (!removed.empty()) std::fprintf(stderr, "pxfirmware: cannot take the gadget apart: %s\n", removed.c_str());
    if (log != nullptr) std::fclose(log);
    return removed.empty() && g_stop ? 0 : 1;
}

int Control(const std::string &socketPath, const std::string &line)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof address.sun_path) return 2;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) < 0) {
        std::fprintf(stderr, "pxfirmware: no firmware answers on %s: %s\n", socketPath.c_str(), std::strerror(errno));
        return 1;
    }
    WriteAll(fd, line + "\n");
    std::string reply;
    char chunk[4096];
    while (reply.size() < 2 || (reply.compare(reply.size() - 2, 2, ".\n") != 0)) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0) break;
        reply.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    const std::size_t first = reply.find('\n');
    if (first == std::string::npos) return 1;
    const std::string status = reply.substr(0, first);
    std::string data = reply.substr(first + 1);
    if (data.size() >= 2) data.resize(data.size() - 2);  // the closing "."
    std::fputs(data.c_str(), stdout);
    if (status != "ok") {
        std::fprintf(stderr, "pxfirmware: %s\n", status.c_str());
        return 1;
    }
    return 0;
}

int Usage()
{
    std::fputs(
        "usage: pxfirmware serve --model px10|px20 --udc NAME --control SOCKET [--name GADGET] [--no-out-endpoint]\n"
        "                        [--log FILE]\n"
        "       pxfirmware ctl SOCKET COMMAND [ARG]\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "ctl") == 0) {
        std::string line = argv[3];
        for (int i = 4; i < argc; ++i)
            line += std::string(" ") + argv[i];
        return Control(argv[2], line);
    }
    if (argc < 2 || std::strcmp(argv[1], "serve") != 0) return Usage();
    Options options;
    bool modelGiven = false;
    for (int i = 2; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--no-out-endpoint") {
            options.gadget.outEndpoint = false;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (name == "--udc") {
            options.udc = value;
        } else if (name == "--name") {
            options.gadget.name = value;
        } else if (name == "--control") {
            options.control = value;
        } else if (name == "--log") {
            options.logFile = value;
        } else if (name == "--model") {
            const auto model = ParseModel(value);
            if (!model) return Usage();
            options.gadget.model = *model;
            modelGiven = true;
            if (options.gadget.name.empty()) options.gadget.name = value;
        } else {
            return Usage();
        }
    }
    if (!modelGiven || options.udc.empty() || options.control.empty()) return Usage();
    return Serve(options);
}

/*
 * Runs a pxsim server as a child process and drives it through pxsim's own command line. Launch
 * forks the server with its output appended to a file, then pings it until it answers; Stop ends
 * and reaps it. Run forks one client per command and collects its output through two pipes, and
 * Checked turns a failing exit status into an exception for the named commands. An m_pid above 0
 * means a child not yet reaped, which is what Running, Stop and Restart go by.
 */
#include "pxsim_server.h"

#include "sim_protocol.h"
#include "stream_socket.h"
#include "unix_socket.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kStartTimeout = std::chrono::seconds(10);
constexpr auto kStopTimeout = std::chrono::seconds(5);
constexpr int kCommandTimeoutMs = 20000;

std::string MakeTempFolder()
{
    const char *base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/pxsim-test-XXXXXX";
    // A long TMPDIR would not leave room for the socket name; /tmp always does.
    if (pattern.size() + 8 > pxsim::MaxSocketPathLength()) pattern = "/tmp/pxsim-test-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable copy with its own
    // terminating zero.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error(std::string("PxsimServer: cannot make a temporary folder: ") + std::strerror(errno));
    }
    return buffer.data();
}

// The pointers refer to the strings in args, which must stay alive and unchanged until execv. The
// closing null is how execv finds the end of the list.
std::vector<char *> Argv(std::vector<std::string> &args)
{
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    return argv;
}

// True when a server answers a ping at the endpoint.
bool Answers(const pxsim::Endpoint &endpoint)
{
    int fd = pxsim::ConnectEndpoint(endpoint);
    if (fd < 0) return false;
    bool ok = pxsim::SendAll(fd, "ping\n");
    std::string reply;
    // A stream may deliver the reply in pieces, so reading goes on until a line end, the peer
    // closing, an error or 2 seconds without data.
    while (ok && reply.find('\n') == std::string::npos) {
        pollfd waiter{fd, POLLIN, 0};
        if (poll(&waiter, 1, 2000) <= 0) break;
        char chunk[64];
        ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        reply.append(chunk, static_cast<std::size_t>(n));
    }
    close(fd);
    return reply.rfind("ok pxsim\n", 0) == 0;
}

// Empty text gives no lines, and a final line end adds no empty one: "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line))
        lines.push_back(line);
    return lines;
}

std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

}  // namespace

const char *TransportName(PxsimTransport transport)
{
    return transport == PxsimTransport::Tcp ? "Tcp" : "UnixSocket";
}

bool LeaveStaleSocketFile(const std::string &path)
{
    sockaddr_un address{};
    // Leaves room for the terminating zero that the cleared address already holds after the path.
    if (path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // bind creates the socket file, and closing the descriptor does not remove it; that leftover
    // file is the result wanted here.
    const bool bound = bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    close(fd);
    return bound;
}

void PrintTo(PxsimTransport transport, std::ostream *out)
{
    *out << TransportName(transport);
}

std::string PxsimServer::Binary()
{
    return PXSIM_BINARY;
}

PxsimServer::PxsimServer(PxsimTransport transport) : m_folder(MakeTempFolder()), m_transport(transport)
{
    m_socketPath = m_folder + "/s.sock";
    m_statePath = m_folder + "/state";
    m_outputPath = m_folder + "/server.out";
    try {
        Launch();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the folder has to
        // be removed here.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
        throw;
    }
}

PxsimServer::~PxsimServer()
{
    // Asked before Stop, which clears m_pid and also returns -1 when there is nothing to stop. A
    // test that already stopped its server must not abort here.
    bool wasRunning = Running();
    int status = Stop();
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
    // A server that crashed or failed a sanitizer check fails the test
    // process, since nothing else would see it.
    if (wasRunning && status != 0) std::abort();
}

void PxsimServer::Launch()
{
    std::vector<std::string> args{Binary(), "serve", "--socket", m_socketPath, "--state", m_statePath};
    // Port 0 at first: the system picks a free one, so tests in parallel never collide.
    if (m_transport == PxsimTransport::Tcp) args.insert(args.end(), {"--tcp", std::to_string(m_tcpPort)});
    std::vector<char *> argv = Argv(args);
    // Appending keeps the output of earlier runs across a Restart. O_CLOEXEC closes this
    // descriptor at exec, while the copies dup2 makes as 1 and 2 stay open.
    int output = open(m_outputPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (output < 0) throw std::runtime_error("PxsimServer: cannot open " + m_outputPath);
    pid_t pid = fork();
    if (pid < 0) {
        close(output);
        throw std::runtime_error(std::string("PxsimServer: fork failed: ") + std::strerror(errno));
    }
    if (pid == 0) {
        int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        dup2(output, 1);
        dup2(output, 2);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit keeps the child from running the test process's
        // exit handlers or flushing its copied stdio buffers.
        _exit(127);
    }
    close(output);
    m_pid = pid;
    auto deadline = Clock::now() + kStartTimeout;
    while (Clock::now() < deadline) {
        int status = 0;
        // Checked on each round so that a server that fails at start is reported at once with its
        // output, not after the 10 second limit. waitpid has reaped it by then, so m_pid must be
        // cleared.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            throw std::runtime_error("PxsimServer: pxsim serve ended at start: " + ServerOutput());
        }
        if (m_transport == PxsimTransport::Tcp) {
            m_tcpPort = PrintedTcpPort();
            // 0 means that the server has not yet printed its full line, so there is no port to
            // ping.
            if (m_tcpPort == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
        }
        if (Answers(ParsedEndpoint())) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Stop();
    throw std::runtime_error("PxsimServer: pxsim serve did not answer on " + m_socketPath);
}

uint16_t PxsimServer::PrintedTcpPort() const
{
    const std::string output = ServerOutput();
    // "pxsim: serving on PATH and tcp:127.0.0.1:PORT"
    const std::string separator = " and ";
    // Searches from the end because the file may hold lines of earlier runs. Only the separator is
    // skipped below, so the text handed to ParseEndpoint keeps its tcp prefix.
    const std::size_t at = output.rfind(separator + std::string(pxsim::kTcpEndpointPrefix));
    if (at == std::string::npos) return 0;
    const std::size_t start = at + separator.size();
    const std::size_t lineEnd = output.find('\n', start);
    if (lineEnd == std::string::npos) return 0;  // the line is not all there yet
    std::string problem;
    auto endpoint = pxsim::ParseEndpoint(output.substr(start, lineEnd - start), problem);
    return endpoint && endpoint->kind == pxsim::Endpoint::Kind::Tcp ? endpoint->port : 0;
}

std::string PxsimServer::Endpoint() const
{
    return m_transport == PxsimTransport::Tcp ? pxsim::TcpEndpoint(m_tcpPort) : m_socketPath;
}

pxsim::Endpoint PxsimServer::ParsedEndpoint() const
{
    std::string problem;
    auto endpoint = pxsim::ParseEndpoint(Endpoint(), problem);
    if (!endpoint) throw std::logic_error("PxsimServer: " + problem);
    return *endpoint;
}

int PxsimServer::Stop()
{
    if (m_pid <= 0) return -1;
    kill(m_pid, SIGTERM);
    int status = 0;
    auto deadline = Clock::now() + kStopTimeout;
    pid_t done = 0;
    // waitpid gives 0 while the child still runs. Once it has ended, this call also reaps it and
    // fills in status.
    while ((done = waitpid(m_pid, &status, WNOHANG)) == 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (done == 0) {
        // SIGKILL cannot be caught, so the blocking waitpid after it can be relied on to return.
        // done stays 0, which makes the result -1.
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
        status = -1;
    }
    // The system may reuse the number once the child is reaped; clearing it keeps a later Stop
    // from signalling another process.
    m_pid = -1;
    int result = done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (result != 0) {
        std::fprintf(stderr, "PxsimServer: pxsim serve on %s ended uncleanly (status %d); its output:\n%s\n",
                     m_socketPath.c_str(), result, ServerOutput().c_str());
    }
    return result;
}

void PxsimServer::Restart()
{
    // Launch overwrites m_pid, so a server still running would be lost and never reaped.
    if (m_pid > 0) throw std::logic_error("PxsimServer::Restart: the server is still running");
    Launch();
}

std::string PxsimServer::ServerOutput() const
{
    std::ifstream file(m_outputPath);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

PxsimServer::Result PxsimServer::Run(const std::vector<std::string> &commandArgs) const
{
    std::vector<std::string> args{Binary(), "--socket", Endpoint()};
    args.insert(args.end(), commandArgs.begin(), commandArgs.end());
    // Built before the fork, so that the child makes only system calls between fork and exec.
    std::vector<char *> argv = Argv(args);
    int outPipe[2];
    int errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0) return {};
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return {};
    }
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent must give up its write ends: read reports the end of the output only when no
    // writer is left, and the loop below would otherwise run into its time limit.
    close(outPipe[1]);
    close(errPipe[1]);
    Result result;
    if (pid < 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        return result;
    }
    // Both pipes are watched together. Reading one to its end first could deadlock, with the child
    // blocked on a full second pipe.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string *sinks[2] = {&result.out, &result.err};
    int openPipes = 2;
    auto deadline = Clock::now() + std::chrono::milliseconds(kCommandTimeoutMs);
    bool timedOut = false;
    while (openPipes > 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        if (poll(fds, 2, static_cast<int>(left)) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            // Takes any event, not just POLLIN, since a closed pipe may report only POLLHUP; read
            // then returns 0 and the pipe is closed below.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char chunk[4096];
            ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
            if (n > 0) {
                sinks[i]->append(chunk, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                // poll ignores negative descriptors, so the finished pipe can keep its place in
                // the array while the other goes on.
                fds[i].fd = -1;
                --openPipes;
            }
        }
    }
    for (pollfd &fd : fds) {
        if (fd.fd >= 0) close(fd.fd);
    }
    // Must come before the waitpid below, which has no time limit and would wait for as long as a
    // hung command does.
    if (timedOut) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = !timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string PxsimServer::Checked(const std::vector<std::string> &args) const
{
    Result result = Run(args);
    if (result.status != 0) {
        std::string command;
        for (const std::string &arg : args)
            command += " " + arg;
        throw std::runtime_error("pxsim" + command + " failed (" + std::to_string(result.status) +
                                 "): " + Trimmed(result.err));
    }
    return result.out;
}

std::string PxsimServer::Plug(const std::string &model) const
{
    // The ID is passed back as an argument of later commands, so a line end after it has to go.
    return Trimmed(Checked({"plug", model}));
}

std::string PxsimServer::PlugInterface(const std::string &vendorHex, const std::string &productHex, int interfaceNumber,
                                       bool capabilitiesReadable) const
{
    std::vector<std::string> args{
        "plug", "--vendor", vendorHex, "--product", productHex, "--interface", std::to_string(interfaceNumber)};
    if (!capabilitiesReadable) args.push_back("--no-caps");
    return Trimmed(Checked(args));
}

void PxsimServer::Unplug(const std::string &id) const
{
    Checked({"unplug", id});
}

std::string PxsimServer::Keys(const std::string &id) const
{
    return Trimmed(Checked({"keys", id}));
}

void PxsimServer::SetKeys(const std::string &id, const std::string &hex32) const
{
    Checked({"keys", id, hex32});
}

void PxsimServer::SetFault(const std::string &id, const std::string &kind) const
{
    Checked({"fault", id, kind});
}

std::vector<std::string> PxsimServer::Log(const std::string &id) const
{
    return Lines(Checked({"log", id}));
}

std::vector<std::string> PxsimServer::List() const
{
    return Lines(Checked({"list"}));
}

std::string PxsimServer::DevicePath(const std::string &id)
{
    // Works from the ID's text alone and asks no server, so a path can be formed for a device that
    // is not plugged in.
    auto number = pxsim::ParseId(id);
    if (!number) throw std::invalid_argument("PxsimServer::DevicePath: not a device ID: " + id);
    return pxsim::DevicePath(*number);
}

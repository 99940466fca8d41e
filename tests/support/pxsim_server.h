// A pxsim server of a test's own: started on a socket in a fresh temporary
// folder (never the default socket), with its own state file, stopped and
// cleaned up when the object goes. Plain C++, usable from GoogleTest and
// Qt Test alike. Client commands run the real pxsim command line.
// Over TCP it also listens on a free loopback port, and everything
// (DOVRANE_SIM, client commands) reaches it there.
//
//   PxsimServer sim;                         // throws std::runtime_error if it cannot start
//   setenv("DOVRANE_SIM", sim.Endpoint().c_str(), 1);
//   std::string id = sim.Plug("px10");      // "1"
//   sim.SetKeys(id, "00004E003E0005004B00510052000000");
//   sim.SetFault(id, "late=500");
//   std::vector<std::string> reports = sim.Log(id);  // "00 1B 02 ..." each
#ifndef VELORIN_TESTS_SUPPORT_PXSIM_SERVER_H
#define VELORIN_TESTS_SUPPORT_PXSIM_SERVER_H

#include "sim_endpoint.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <sys/types.h>
#include <vector>

// How tests reach their server.
enum class PxsimTransport {
    UnixSocket,
    Tcp
};
// "UnixSocket" or "Tcp", for test names.
const char *TransportName(PxsimTransport transport);
// How GoogleTest prints a transport parameter.
void PrintTo(PxsimTransport transport, std::ostream *out);

// Leaves a socket file at path with no server behind it, as a server that
// died does; true when it is there.
bool LeaveStaleSocketFile(const std::string &path);

class PxsimServer {
public:
    struct Result {
        int status = -1;  // exit status; -1 when the command could not run or was killed
        std::string out;
        std::string err;
    };

    // Starts a server and waits until it answers over `transport`.
    explicit PxsimServer(PxsimTransport transport = PxsimTransport::UnixSocket);
    // Stops the server (SIGTERM, then SIGKILL) and removes the folder. A
    // server that did not end cleanly (crash, sanitizer report, hang) has its
    // output printed and aborts the test process.
    ~PxsimServer();
    PxsimServer(const PxsimServer &) = delete;
    PxsimServer &operator=(const PxsimServer &) = delete;

    const std::string &SocketPath() const { return m_socketPath; }
    // Where clients reach the server: the socket path, or tcp:127.0.0.1:PORT.
    std::string Endpoint() const;
    pxsim::Endpoint ParsedEndpoint() const;
    PxsimTransport Transport() const { return m_transport; }
    // The TCP port it listens on; 0 over the Unix socket.
    uint16_t TcpPort() const { return m_tcpPort; }
    const std::string &StatePath() const { return m_statePath; }
    const std::string &Folder() const { return m_folder; }
    // The pxsim program this helper runs.
    static std::string Binary();

    // Stops the server and waits for it to end; its socket file goes away.
    // Returns the server's exit status (-1 for a crash or a hang), and prints
    // the server's output when that is not 0.
    int Stop();
    // Starts it again on the same socket and state file (after Stop).
    void Restart();
    bool Running() const { return m_pid > 0; }
    // What the server printed on stdout and stderr so far.
    std::string ServerOutput() const;

    // Runs `pxsim --socket <Endpoint()> args...` and returns what it did.
    Result Run(const std::vector<std::string> &args) const;

    // Shorthands that throw std::runtime_error (with pxsim's message) when
    // the command fails.
    std::string Plug(const std::string &model) const;  // px10, px20, mouse; returns the ID
    std::string PlugInterface(const std::string &vendorHex, const std::string &productHex, int interfaceNumber,
                              bool capabilitiesReadable = true) const;
    void Unplug(const std::string &id) const;  // an ID or "all"
    std::string Keys(const std::string &id) const;  // 32 upper-case hex digits
    void SetKeys(const std::string &id, const std::string &hex32) const;
    void SetFault(const std::string &id, const std::string &kind) const;
    std::vector<std::string> Log(const std::string &id) const;  // one line per output report
    std::vector<std::string> List() const;  // one line per device

    // The device path Dovrane's sim backend gives the device with this ID.
    static std::string DevicePath(const std::string &id);

private:
    void Launch();
    // The port of the last "serving on" line the server printed; 0 when none.
    uint16_t PrintedTcpPort() const;
    std::string Checked(const std::vector<std::string> &args) const;

    std::string m_folder;
    std::string m_socketPath;
    std::string m_statePath;
    std::string m_outputPath;
    pid_t m_pid = -1;
    PxsimTransport m_transport;
    uint16_t m_tcpPort = 0;  // asked for on a restart, so the endpoint stays the same
};

#endif

/*
 * Parses the pxsim arguments and either runs the server in this process or sends one request to a
 * server already running. RunCommandLine takes out --socket, settles the endpoint and picks the
 * command; PlugRequest, Serve, RunRequest and List do the rest. Arguments are checked before a
 * connection is made, so a mistake in usage exits with 2, while connection trouble or a refusal by
 * the server exits with 1.
 */
#include "command_line.h"

#include "command_client.h"
#include "server.h"
#include "sim_protocol.h"
#include "virtual_device.h"

#include <cstdlib>
#include <optional>

namespace pxsim {

namespace {

// Goes to normal output for help, and to the error stream after the message when the arguments are
// wrong.
constexpr const char *kUsage =
    "usage: pxsim [--socket PATH|tcp:127.0.0.1:PORT] COMMAND\n"
    "  serve [--state FILE] [--tcp PORT]\n"
    "                                run the simulated remotes (state: PATH.state);\n"
    "                                --tcp also listens on 127.0.0.1:PORT (0: a free\n"
    "                                port, printed), open to every local user\n"
    "  plug px10|px20|mouse          plug a device; prints its ID\n"
    "  plug --vendor V --product P [--interface N] [--no-caps]\n"
    "                                plug any HID interface (V, P in hex)\n"
    "  unplug ID|all                 unplug one device or every device\n"
    "  list                          ID VENDOR PRODUCT INTERFACE CAPS FAULT PATH per device\n"
    "  keys ID [32 hex digits]       print or set the stored 16-byte key block\n"
    "  fault ID KIND                 none, silent, late=MS, bad-ack, bad-crc,\n"
    "                                crc-swapped, short, unplug-on-request\n"
    "  log ID                        every output report the device received\n"
    "The server is reached at --socket, else $DOVRANE_SIM, else pxsim.sock in\n"
    "$XDG_RUNTIME_DIR; serve always listens on a socket path (a TCP endpoint in\n"
    "$DOVRANE_SIM leaves it at the default).\n";

struct Preset {
    const char *name;
    uint16_t vendorId;
    uint16_t productId;
    int interfaceNumber;
};

constexpr Preset kPresets[] = {
    {"px10", kRemoteVendorId, kPx10ProductId, kKeyDataInterface},
    {"px20", kRemoteVendorId, kPx20ProductId, kKeyDataInterface},
    {"mouse", 0x046D, 0xC077, 0},
};

// Returns the exit status so that callers can report and leave in one statement.
int Usage(std::ostream &err, const std::string &problem)
{
    err << "pxsim: " << problem << "\n" << kUsage;
    return kExitUsage;
}

// Splits the value by shifting, high byte first, so 0x046D is written 04 then 6D on any host.
std::string HexWord(uint16_t value)
{
    const uint8_t bytes[] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    return HexBytes(bytes, 2, false);
}

// Turns the plug arguments into the wire request, or explains what is wrong.
std::optional<std::string> PlugRequest(const std::vector<std::string> &args, std::string &problem)
{
    // A preset must be the only argument. "px10 --no-caps" falls through to the option loop and is
    // refused there.
    if (args.size() == 1) {
        for (const Preset &preset : kPresets) {
            if (args[0] == preset.name) {
                // Has the same fields as the request built at the end: vendor, product, interface
                // and the capabilities flag, which is always 1 for a preset.
                return "plug " + HexWord(preset.vendorId) + " " + HexWord(preset.productId) + " " +
                       std::to_string(preset.interfaceNumber) + " 1";
            }
        }
    }
    // Optional, so that an ID of 0 can be told apart from one that wasn't given.
    std::optional<uint16_t> vendor, product;
    int interfaceNumber = 0;
    bool caps = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &option = args[i];
        // An option that needs a value but comes last matches no branch below and ends in the
        // general message.
        bool hasValue = i + 1 < args.size();
        if (option == "--no-caps") {
            caps = false;
        } else if (option == "--vendor" && hasValue) {
            // The increment consumes the value, so args[i] in the message below is the bad value
            // and not the option's name.
            vendor = ParseHex16(args[++i]);
            if (!vendor) {
                problem = "bad vendor ID " + args[i] + " (hex, e.g. 0EF5)";
                return std::nullopt;
            }
        } else if (option == "--product" && hasValue) {
            product = ParseHex16(args[++i]);
            if (!product) {
                problem = "bad product ID " + args[i] + " (hex, e.g. 3013)";
                return std::nullopt;
            }
        } else if (option == "--interface" && hasValue) {
            auto number = ParseInterfaceNumber(args[++i]);
            if (!number) {
                problem = "bad interface number " + args[i] + " (-1 to 255)";
                return std::nullopt;
            }
            interfaceNumber = *number;
        } else {
            problem = "plug takes px10, px20, mouse, or --vendor V --product P [--interface N] [--no-caps]";
            return std::nullopt;
        }
    }
    // Also reached with no arguments at all, since the loop then does nothing.
    if (!vendor || !product) {
        problem = "plug needs px10, px20, mouse, or both --vendor and --product";
        return std::nullopt;
    }
    return "plug " + HexWord(*vendor) + " " + HexWord(*product) + " " + std::to_string(interfaceNumber) + " " +
           (caps ? "1" : "0");
}

int Serve(const std::string &socketPath, const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    // The state file defaults to the socket path plus ".state", so servers on different sockets
    // keep separate state. No TCP port is set until --tcp appears.
    ServerOptions options{socketPath, socketPath + ".state", std::nullopt};
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--state" && i + 1 < args.size()) {
            options.statePath = args[++i];
        } else if (args[i] == "--tcp" && i + 1 < args.size()) {
            // Port 0 is accepted and still gives tcpPort a value, which is how "pick a free port"
            // differs from not listening on TCP.
            auto port = ParseDecimal(args[++i], 0, 65535);
            if (!port) return Usage(err, "bad TCP port " + args[i] + " (0 to 65535; 0 picks a free one)");
            options.tcpPort = static_cast<uint16_t>(*port);
        } else {
            return Usage(err, "serve takes only --socket PATH, --state FILE and --tcp PORT");
        }
    }
    Server server(options);
    std::string error;
    // The server must have started before the line below is printed, because that line tells the
    // reader it can connect.
    if (!server.Start(error)) {
        err << "pxsim: " << error << "\n";
        return kExitFailed;
    }
    // One line, flushed before serving: whoever started the server reads
    // the port it got here.
    out << "pxsim: serving on " << socketPath;
    // Asks the server for the port instead of printing the option, which may be 0 when a free port
    // was requested.
    if (options.tcpPort) out << " and " << TcpEndpoint(server.TcpPort());
    out << "\n" << std::flush;
    server.Run();
    return kExitOk;
}

// Sends one request and prints its outcome. Callers set printValue where the reply's value is the
// answer, such as the ID from plug or the block from keys, and clear it where only success
// matters.
int RunRequest(const Endpoint &endpoint, const std::string &request, std::ostream &out, std::ostream &err,
               bool printValue)
{
    CommandClient client;
    std::string error;
    Reply reply;
    // The second call runs only if the first succeeded, so error describes whichever step failed.
    if (!client.Connect(endpoint, error) || !client.Request(request, reply, error)) {
        err << "pxsim: " << error << "\n";
        return kExitFailed;
    }
    // The request got through but the server refused it; its own explanation is in the reply's
    // value.
    if (!reply.ok) {
        err << "pxsim: " << reply.value << "\n";
        return kExitFailed;
    }
    for (const std::string &line : reply.data)
        out << line << "\n";
    if (printValue && !reply.value.empty()) out << reply.value << "\n";
    return kExitOk;
}

// Kept apart from RunRequest because each line gains a device path, worked out here from the ID
// and not sent by the server.
int List(const Endpoint &endpoint, std::ostream &out, std::ostream &err)
{
    CommandClient client;
    std::string error;
    Reply reply;
    if (!client.Connect(endpoint, error) || !client.Request("list", reply, error)) {
        err << "pxsim: " << error << "\n";
        return kExitFailed;
    }
    if (!reply.ok) {
        err << "pxsim: " << reply.value << "\n";
        return kExitFailed;
    }
    for (const std::string &line : reply.data) {
        auto record = ParseInterfaceRecord(line);
        out << line;
        // A line that doesn't parse is still printed, only without a path.
        if (record) out << " " << DevicePath(record->id);
        out << "\n";
    }
    return kExitOk;
}

}  // namespace

int RunCommandLine(const std::vector<std::string> &argsIn, std::ostream &out, std::ostream &err)
{
    std::vector<std::string> args;
    std::optional<std::string> given;
    // Accepts --socket anywhere, before or after the command. If it is repeated, the last one
    // counts.
    for (std::size_t i = 0; i < argsIn.size(); ++i) {
        if (argsIn[i] == "--socket") {
            if (i + 1 >= argsIn.size() || argsIn[i + 1].empty()) return Usage(err, "--socket needs a path");
            given = argsIn[++i];
        } else {
            args.push_back(argsIn[i]);
        }
    }
    // Noted before the fallback fills in given, because serve treats a TCP endpoint from the
    // option differently from one in the environment.
    const bool fromOption = given.has_value();
    if (!given) {
        const char *fromEnvironment = std::getenv(kSocketEnvironmentVariable);
        // A variable set to an empty string counts as unset.
        given = fromEnvironment != nullptr && fromEnvironment[0] != '\0' ? fromEnvironment : DefaultSocketPath();
    }
    // Has to come before args[0] and begin() + 1 below, which need at least one argument.
    if (args.empty()) return Usage(err, "no command given");
    std::string problem;
    const std::optional<Endpoint> endpoint = ParseEndpoint(*given, problem);
    if (!endpoint) return Usage(err, problem);

    const std::string command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "help" || command == "--help" || command == "-h") {
        out << kUsage;
        return kExitOk;
    }
    if (command == "serve") {
        // A socket endpoint is served directly. A TCP endpoint named by --socket is an error, but
        // one from the environment is meant for clients, so serve falls back to the default socket
        // path.
        if (endpoint->kind == Endpoint::Kind::UnixSocket) return Serve(endpoint->socketPath, rest, out, err);
        if (fromOption) return Usage(err, "serve listens on a socket path; add a TCP port with --tcp PORT");
        return Serve(DefaultSocketPath(), rest, out, err);
    }
    if (command == "plug") {
        std::string problem;
        auto request = PlugRequest(rest, problem);
        if (!request) return Usage(err, problem);
        // Prints the reply's value, the new device's ID, so that a script can capture it.
        return RunRequest(*endpoint, *request, out, err, true);
    }
    if (command == "unplug") {
        // "all" is tested first because it is the one word accepted in place of an ID.
        if (rest.size() != 1 || (rest[0] != "all" && !ParseId(rest[0]))) {
            return Usage(err, "unplug takes one device ID or all");
        }
        return RunRequest(*endpoint, "unplug " + rest[0], out, err, false);
    }
    if (command == "list") {
        if (!rest.empty()) return Usage(err, "list takes no arguments");
        return List(*endpoint, out, err);
    }
    if (command == "keys") {
        if (rest.empty() || rest.size() > 2 || !ParseId(rest[0])) {
            return Usage(err, "keys takes a device ID and, to set them, 32 hex digits");
        }
        if (rest.size() == 2) {
            // Checks the length too, as fewer digits may parse. The block is then written out
            // again from its bytes, so the server receives one uniform spelling.
            auto block = ParseHexBytes(rest[1], kBlockLength);
            if (!block || block->size() != kBlockLength) return Usage(err, "a key block is 32 hex digits");
            return RunRequest(*endpoint, "keys " + rest[0] + " " + HexBytes(*block, false), out, err, false);
        }
        // Without digits this is a read, so the stored block in the reply is printed.
        return RunRequest(*endpoint, "keys " + rest[0], out, err, true);
    }
    if (command == "fault") {
        if (rest.size() != 2 || !ParseId(rest[0])) return Usage(err, "fault takes a device ID and a fault kind");
        // The fault kind goes to the server as typed, so an unknown kind is reported by the server
        // and not as a usage error.
        return RunRequest(*endpoint, "fault " + rest[0] + " " + rest[1], out, err, false);
    }
    if (command == "log") {
        if (rest.size() != 1 || !ParseId(rest[0])) return Usage(err, "log takes one device ID");
        // The log arrives as data lines, which RunRequest prints regardless of printValue.
        return RunRequest(*endpoint, "log " + rest[0], out, err, false);
    }
    return Usage(err, "unknown command " + command);
}

}  // namespace pxsim

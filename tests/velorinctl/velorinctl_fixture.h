// velorinctl run as a user runs it, against a private pxsim: its status,
// standard output and standard error; what the remote holds and received.
#ifndef VELORIN_TESTS_VELORINCTL_FIXTURE_H
#define VELORIN_TESTS_VELORINCTL_FIXTURE_H

#include "pxsim_server.h"
#include "read_whole_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace velorinctl_test {

constexpr const char *kPx10Factory = "00004E003E0005004B00510052000000";
constexpr const char *kPx20Factory = "00004B004E0005003E00520051000000";

struct CtlRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A command line refused as a usage error: the case's name, its arguments and
// what the error says.
struct RefusedCase {
    const char *name;
    std::vector<std::string> args;
    const char *says;
};

inline std::ostream &operator<<(std::ostream &os, const RefusedCase &c)
{
    return os << c.name;
}

inline std::string Quote(const std::string &arg)
{
    std::string quoted = "'";
    for (char c : arg)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class VelorinctlTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("DOVRANE_SIM", sim.SocketPath().c_str(), 1); }
    void TearDown() override { unsetenv("DOVRANE_SIM"); }

    CtlRun Ctl(const std::vector<std::string> &args, const std::string &input = "")
    {
        const std::string in = sim.Folder() + "/in";
        std::ofstream(in) << input;
        Streams streams;
        streams.in = in;
        return CtlShell(args, streams);
    }
    // Where the tool's standard streams lead, and shell commands run before
    // it (limits, signal dispositions) in the same shell.
    struct Streams {
        std::string in = "/dev/null";
        std::string out;  // empty: a file of the test's, read back into CtlRun::out
        std::string before;
        std::string prefix;  // a command the tool runs under, such as timeout
    };
    CtlRun CtlShell(const std::vector<std::string> &args, const Streams &streams)
    {
        const std::string out = streams.out.empty() ? sim.Folder() + "/out" : streams.out;
        const std::string err = sim.Folder() + "/err";
        std::string command = (streams.prefix.empty() ? "" : streams.prefix + " ") + Quote(VELORINCTL);
        for (const std::string &arg : args)
            command += " " + Quote(arg);
        command += " <" + Quote(streams.in) + " >" + Quote(out) + " 2>" + Quote(err);
        if (!streams.before.empty()) command = "(" + streams.before + "; " + command + ")";
        const int raw = std::system(command.c_str());
        CtlRun run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        if (streams.out.empty()) run.out = Slurp(out);
        run.err = Slurp(err);
        return run;
    }
    int Stores(const std::string &id)
    {
        int stores = 0;
        for (const std::string &line : sim.Log(id))
            stores += line.rfind("00 1B 01", 0) == 0 ? 1 : 0;
        return stores;
    }

    // Runs `refused` with the factory PX-10 `id` plugged in: status 2, the
    // reason on standard error, and nothing sent to the remote.
    void ExpectRefusedAndNothingStored(const RefusedCase &refused, const std::string &id)
    {
        const CtlRun run = Ctl(refused.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(refused.says), std::string::npos) << run.err;
        EXPECT_EQ(Stores(id), 0);
        EXPECT_EQ(sim.Keys(id), kPx10Factory);
    }

    PxsimServer sim;
};

}  // namespace velorinctl_test

#endif

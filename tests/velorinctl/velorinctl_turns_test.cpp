// Two velorinctl set at once on one remote, each changing a key of its own,
// as two scripts (or a script beside the window) may. Each set reads the
// remote's keys, changes its key and stores the block: unless the whole of
// it is one turn on the remote, one set's store is built on keys read before
// the other's store and undoes it. Both must land, every time.
#include "pxsim_server.h"
#include "read_whole_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char *kPx10Factory = "00004E003E0005004B00510052000000";
// Key 1 set to F7 (40), key 2 to F8 (41), the rest as the factory left them.
constexpr const char *kBothSet = "00004000410005004B00510052000000";
constexpr int kRounds = 50;

struct SetRun {
    int status = -1;
    std::string err;
};

class VelorinctlTurns : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("DOVRANE_SIM", sim.SocketPath().c_str(), 1); }
    void TearDown() override { ::unsetenv("DOVRANE_SIM"); }

    // Starts velorinctl with `args`, its output going to files named after `name`.
    pid_t Start(const std::string &name, std::vector<std::string> args)
    {
        args.insert(args.begin(), VELORINCTL);
        const std::string out = sim.Folder() + "/" + name + ".out";
        const std::string err = sim.Folder() + "/" + name + ".err";
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(outFd, 1);
            ::dup2(errFd, 2);
            std::vector<char *> argv;
            for (std::string &arg : args)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        return pid;
    }
    SetRun Wait(pid_t pid, const std::string &name)
    {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(sim.Folder() + "/" + name + ".err")};
    }

    PxsimServer sim;
};

TEST_F(VelorinctlTurns, TwoSetsAtOnceToDifferentKeysBothLand)
{
    const std::string id = sim.Plug("px10");
    // Every answer comes after 20 ms, as a real remote takes a moment: the
    // two sets overlap on the remote, not merely one after the other.
    sim.SetFault(id, "late=20");
    int lost = 0;
    for (int round = 1; round <= kRounds; ++round) {
        sim.SetKeys(id, kPx10Factory);
        const pid_t first = Start("first", {"set", "1", "F7"});
        const pid_t second = Start("second", {"set", "2", "F8"});
        const SetRun firstRun = Wait(first, "first");
        const SetRun secondRun = Wait(second, "second");
        const std::string keys = sim.Keys(id);
        const bool landed = keys == kBothSet && firstRun.status == 0 && secondRun.status == 0;
        if (!landed && ++lost <= 3) {
            ADD_FAILURE() << "round " << round << ": the remote holds " << keys << "; first set: status "
                          << firstRun.status << " " << firstRun.err << "; second set: status " << secondRun.status
                          << " " << secondRun.err;
        }
    }
    EXPECT_EQ(lost, 0) << "rounds of " << kRounds << " in which a set was lost or failed";
}

}  // namespace

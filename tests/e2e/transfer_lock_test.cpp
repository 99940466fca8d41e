// Two programs hammering stores and fetches on the same simulated remote, as
// Velorin and velorinctl (or two velorinctl) may, each transferring back to
// back with no pause: with the transfer lock neither ever fails or takes the
// other's answer, and neither waits through more than a few of the other's
// turns; without it (the same hammer, told to skip the lock) they take each
// other's answers, so the check can catch the fault.
#include "pxsim_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct HammerRun {
    int status = -1;
    std::string out;
};

class TransferLockHammer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("DOVRANE_SIM", sim.SocketPath().c_str(), 1);
        id = sim.Plug("px10");
        path = PxsimServer::DevicePath(id);
    }

    // Runs one hammer per tag at the same time and waits for them all.
    std::vector<HammerRun> Hammer(int rounds, std::vector<std::string> tags, bool withLock)
    {
        std::vector<pid_t> pids;
        for (const std::string &tag : tags) {
            const std::string output = OutputFile(tag);
            std::vector<std::string> args{TRANSFER_HAMMER, path, std::to_string(rounds), tag};
            if (withLock) {
                args.insert(args.end(), {"--turns", sim.Folder() + "/turns"});
            } else {
                args.emplace_back("--without-lock");
            }
            const pid_t pid = ::fork();
            if (pid == 0) {
                const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                ::dup2(out, 1);
                ::dup2(out, 2);
                std::vector<char *> argv;
                for (std::string &arg : args) {
                    argv.push_back(arg.data());
                }
                argv.push_back(nullptr);
                ::execv(argv[0], argv.data());
                ::_exit(127);
            }
            pids.push_back(pid);
        }
        std::vector<HammerRun> runs;
        for (std::size_t i = 0; i < pids.size(); ++i) {
            int status = 0;
            ::waitpid(pids[i], &status, 0);
            std::ifstream file(OutputFile(tags[i]));
            std::stringstream text;
            text << file.rdbuf();
            runs.push_back({WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()});
        }
        return runs;
    }

    std::string OutputFile(const std::string &tag) const { return sim.Folder() + "/hammer-" + tag + ".out"; }

    PxsimServer sim;
    std::string id;
    std::string path;
};

constexpr int kRounds = 1500;

// The longest wait a hammer reports, in turns of the others; -1 when none.
int LongestWait(const std::string &out)
{
    const std::size_t at = out.find("longest wait ");
    return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + std::strlen("longest wait "));
}

TEST_F(TransferLockHammer, NeitherProgramEverFailsOrTakesTheOthersAnswer)
{
    int hammer = 0;
    for (const HammerRun &run : Hammer(kRounds, {"1", "2"}, true)) {
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find(std::to_string(kRounds) + " rounds, 0 faults"), std::string::npos) << run.out;
        // At pxsim's speed (a turn of some 0.1 ms) the one that goes first
        // may take turns until the other looks again: a figure, not a bound.
        RecordProperty("longest_wait_turns_" + std::to_string(++hammer), LongestWait(run.out));
    }
    EXPECT_EQ(sim.Log("1").size(), 2U * 2U * kRounds) << "every request reached the remote once";
}

// With answers that take a moment, as a real remote's do, neither program
// waits through more than a few of the other's turns, however fast it comes
// back for the next: without turns the one holding the lock keeps it.
TEST_F(TransferLockHammer, NeitherProgramWaitsThroughMoreThanAFewOfTheOthersTurns)
{
    constexpr int kFewTurns = 6;
    constexpr int kRoundsWithLateAnswers = 100;
    sim.SetFault(id, "late=3");
    int hammer = 0;
    for (const HammerRun &run : Hammer(kRoundsWithLateAnswers, {"1", "2"}, true)) {
        EXPECT_EQ(run.status, 0) << run.out;
        const int longestWait = LongestWait(run.out);
        RecordProperty("longest_wait_turns_" + std::to_string(++hammer), longestWait);
        EXPECT_GE(longestWait, 0) << run.out;
        EXPECT_LE(longestWait, kFewTurns) << "one program kept the other waiting: " << run.out;
    }
}

TEST_F(TransferLockHammer, WithoutTheLockTheProgramsTakeEachOthersAnswers)
{
    int faulty = 0;
    for (const HammerRun &run : Hammer(kRounds, {"1", "2"}, false)) {
        EXPECT_NE(run.status, -1) << run.out;
        faulty += run.status == 1 ? 1 : 0;
    }
    EXPECT_GT(faulty, 0) << "the hammer must see the fault the lock prevents";
}

}  // namespace

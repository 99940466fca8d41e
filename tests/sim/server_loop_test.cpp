// pxsim's loop run in this process on a clock that counts its waits: out of
// descriptors it pauses accepting instead of spinning, judged by how many
// times the loop polled while its time moved on, not by CPU time over a
// stretch of wall time (which a loaded machine distorts).
#include "raw_client.h"
#include "server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Every poll runs for real; one that ends with nothing ready moves the time
// on by its time-out. Read from the test while the loop runs in its thread.
class CountingClock final : public posix_io::Clock {
public:
    TimePoint Now() const override { return TimePoint(std::chrono::milliseconds(m_elapsedMs.load())); }
    int Poll(pollfd *fds, nfds_t count, int timeoutMs) override
    {
        ++m_polls;
        const int ready = ::poll(fds, count, timeoutMs);
        if (ready == 0 && timeoutMs > 0) m_elapsedMs += timeoutMs;
        return ready;
    }
    long Polls() const { return m_polls.load(); }
    long ElapsedMs() const { return m_elapsedMs.load(); }

private:
    std::atomic<long> m_polls{0};
    std::atomic<long> m_elapsedMs{0};
};

int HighestOpenDescriptor()
{
    int highest = -1;
    DIR *dir = opendir("/proc/self/fd");
    if (dir == nullptr) return -1;
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] != '.') highest = std::max(highest, std::atoi(entry->d_name));
    }
    closedir(dir);
    return highest;
}

// Leaves the process no free descriptor until it goes.
class DescriptorsExhausted {
public:
    DescriptorsExhausted()
    {
        getrlimit(RLIMIT_NOFILE, &m_saved);
        rlimit tight = m_saved;
        tight.rlim_cur = static_cast<rlim_t>(HighestOpenDescriptor() + 1);
        m_ok = setrlimit(RLIMIT_NOFILE, &tight) == 0;
        // The gaps below the limit.
        for (int fd; m_ok && (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            m_fillers.push_back(fd);
    }
    ~DescriptorsExhausted() { Release(); }
    bool Ok() const { return m_ok; }
    void Release()
    {
        for (int fd : m_fillers)
            close(fd);
        m_fillers.clear();
        setrlimit(RLIMIT_NOFILE, &m_saved);
    }

private:
    rlimit m_saved{};
    bool m_ok = false;
    std::vector<int> m_fillers;
};

TEST(PxsimServerLoop, OutOfDescriptorsPausesAcceptingInsteadOfSpinning)
{
    char folderTemplate[] = "/tmp/pxsim-loop-XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    const std::string folder = folderTemplate;
    CountingClock clock;
    pxsim::Server server({folder + "/s.sock", folder + "/state", std::nullopt}, clock);
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;

    // Clients wait in the listen queue; none can be taken in.
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 8; ++i) {
        clients.push_back(std::make_unique<RawClient>(folder + "/s.sock"));
        ASSERT_TRUE(clients.back()->Send("ping\n"));
    }
    // The thread starts and the clock is called once while descriptors are
    // still free (the sanitizers' type checks may need one the first time).
    std::atomic<bool> go{false};
    std::thread loop([&] {
        while (!go.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server.Run();
    });
    posix_io::Clock &asServerSees = clock;
    asServerSees.Poll(nullptr, 0, 0);
    const long warmUpPolls = clock.Polls();
    DescriptorsExhausted exhausted;
    go = exhausted.Ok();
    if (!go) {
        go = true;
        std::raise(SIGTERM);
        loop.join();
        FAIL() << "cannot lower the descriptor limit";
    }

    constexpr long kObservedMs = 1000;
    constexpr long kSpinning = 5000;  // polls: far beyond a loop that pauses
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (clock.ElapsedMs() < kObservedMs && clock.Polls() < kSpinning && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const long polls = clock.Polls() - warmUpPolls;
    const long elapsedMs = clock.ElapsedMs();
    exhausted.Release();

    // Descriptors are free again: every waiting client is served.
    for (auto &client : clients)
        EXPECT_EQ(client->ReadLine(3000), "ok pxsim");
    std::raise(SIGTERM);  // the server's handler ends its loop
    loop.join();
    std::filesystem::remove_all(folder);

    EXPECT_GE(elapsedMs, kObservedMs) << "the loop's time did not move on: it never waited";
    // One wait per pause of 100 ms and one failed accept after it.
    EXPECT_LE(polls, 2 * kObservedMs / 100 + 10) << "the loop spun";
}

}  // namespace

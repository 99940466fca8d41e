// Dovrane as the program uses it, as fast as it may: opens the first remote
// of a model through Dovrane.dll and, for the given seconds, stores a block
// and fetches it back, over and over, back to back with no pause. The
// transfer lock is taken in turn, so another process waiting for the remote
// still gets it between two of these transfers. For the checks of two
// processes at one remote; the other process stores the same block, so
// every fetch must give it.
//
//   kernel_hammer MODEL SECONDS BLOCK_HEX     MODEL 0 (PX-10) or 1 (PX-20)
//
// Prints a line for each transfer that failed or fetched another block,
// then "transfers=N failed=F longest_ms=L" (L: the longest transfer, its
// wait for the lock included).
#include "dovrane_library.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fputs("usage: kernel_hammer MODEL SECONDS BLOCK_HEX\n", stderr);
        return 2;
    }
    const int model = std::atoi(argv[1]);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[2]));
    const KeyBlock stored = BlockFromHex(argv[3]);
    DovraneLibrary dovrane;
    if (!dovrane.Loaded() || dovrane.EnumDevice(model) < 1 || !dovrane.OpenDevice(model, 0)) {
        std::printf("no remote opened: %s\n", dovrane.LoadError().c_str());
        return 1;
    }
    int transfers = 0;
    int failed = 0;
    std::chrono::steady_clock::duration longest{};
    // Runs one transfer, timing it.
    const auto timed = [&longest](auto transfer) {
        const auto start = std::chrono::steady_clock::now();
        const bool done = transfer();
        longest = std::max(longest, std::chrono::steady_clock::now() - start);
        return done;
    };
    while (std::chrono::steady_clock::now() < end) {
        ++transfers;
        if (!timed([&] { return dovrane.WriteKeyData(stored.data()) != 0; })) {
            ++failed;
            std::printf("transfer %d: the store failed\n", transfers);
        }
        KeyBlock fetched{};
        ++transfers;
        if (!timed([&] { return dovrane.ReadKeyData(fetched.data()) != 0; })) {
            ++failed;
            std::printf("transfer %d: the fetch failed\n", transfers);
        } else if (fetched != stored) {
            ++failed;
            std::printf("transfer %d: the fetch gave %s\n", transfers, Hex(fetched).c_str());
        }
    }
    std::printf("transfers=%d failed=%d longest_ms=%lld\n", transfers, failed,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(longest).count()));
    return 0;
}

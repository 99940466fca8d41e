// Dovrane as the program uses it, as fast as it may: opens the first remote
// of a model through Dovrane.dll and, for the given seconds, stores a block
// and fetches it back, over and over, with a 5 ms pause after each transfer.
// (With no pause at all the other process starves: the transfer lock is
// tried every millisecond, and this one takes it again at once.) For the checks of two processes at one
// remote; the other process stores the same block, so every fetch must give it.
//
//   kernel_hammer MODEL SECONDS BLOCK_HEX     MODEL 0 (PX-10) or 1 (PX-20)
//
// Prints a line for each transfer that failed or fetched another block,
// then "transfers=N failed=F".
#include "dovrane_library.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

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
    constexpr std::chrono::milliseconds kPause{5};
    int transfers = 0;
    int failed = 0;
    while (std::chrono::steady_clock::now() < end) {
        ++transfers;
        if (!dovrane.WriteKeyData(stored.data())) {
            ++failed;
            std::printf("transfer %d: the store failed\n", transfers);
        }
        std::this_thread::sleep_for(kPause);
        KeyBlock fetched{};
        ++transfers;
        if (!dovrane.ReadKeyData(fetched.data())) {
            ++failed;
            std::printf("transfer %d: the fetch failed\n", transfers);
        } else if (fetched != stored) {
            ++failed;
            std::printf("transfer %d: the fetch gave %s\n", transfers, Hex(fetched).c_str());
        }
        std::this_thread::sleep_for(kPause);
    }
    std::printf("transfers=%d failed=%d\n", transfers, failed);
    return 0;
}

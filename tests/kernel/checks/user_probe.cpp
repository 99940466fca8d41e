// Dovrane as an ordinary user's program uses it, for the udev rule checks:
// run under another user, it lists and opens the model's remote and, when
// that works, fetches and stores a block. One "name=value" line per step.
//
//   kernel_user_probe LIBRARY MODEL BLOCK_HEX    MODEL 0 (PX-10) or 1 (PX-20)
//   kernel_user_probe open-node /dev/hidrawN
#include "dovrane_library.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "open-node") == 0) {
        const int fd = ::open(argv[2], O_RDWR | O_CLOEXEC);
        std::printf("open-node=%d errno=%d\n", fd >= 0 ? 1 : 0, fd >= 0 ? 0 : errno);
        if (fd >= 0) ::close(fd);
        return 0;
    }
    if (argc != 4) {
        std::fputs("usage: kernel_user_probe LIBRARY MODEL BLOCK_HEX | open-node PATH\n", stderr);
        return 2;
    }
    const int model = std::atoi(argv[2]);
    DovraneLibrary dovrane(argv[1]);
    if (!dovrane.Loaded()) {
        std::printf("load=0 %s\n", dovrane.LoadError().c_str());
        return 1;
    }
    std::printf("enum=%d\n", dovrane.EnumDevice(model));
    errno = 0;
    const int opened = dovrane.OpenDevice(model, 0);
    const int error = errno;  // as the program reads it right after the call
    std::fflush(stderr);
    std::printf("open=%d errno=%d\n", opened, opened ? 0 : error);
    if (!opened) return 0;
    KeyBlock block{};
    const int read = dovrane.ReadKeyData(block.data());
    std::printf("read=%d block=%s\n", read, Hex(block).c_str());
    const KeyBlock custom = BlockFromHex(argv[3]);
    std::printf("write=%d\n", dovrane.WriteKeyData(custom.data()));
    return 0;
}

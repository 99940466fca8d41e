// The Win32 window over a fake Dovrane with the remotes its arguments name
// plugged in ("px10", "px20"), for tests that drive it with the real mouse
// and keyboard on an X server. When the
// window ends it prints every block the remote was sent, one line each, as
// the labels of its six keys joined by " | ".
#include "fake_dovrane.h"
#include "key_data_block.h"
#include "velorin_wnd.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char **argv)
{
    ResetFake();
    for (int i = 1; i < argc; ++i)
        Fake().Plug(static_cast<int>(std::strcmp(argv[i], "px20") == 0 ? Model::Px20 : Model::Px10));
    {
        const DovraneApi api = FakeDovraneApi();
        CVelorinWnd window(api);
        window.Run();
    }
    for (const KeyDataBlock &block : Fake().writes) {
        std::string line;
        for (const DecodedKey &key : DecodeKeyDataBlock(block.data()))
            line += (line.empty() ? "" : " | ") + key.label;
        std::printf("written: %s\n", line.c_str());
    }
    return 0;
}

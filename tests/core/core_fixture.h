// A fresh window core over the fake Dovrane and a recording host, with the
// slot table back at its starting values.
#ifndef VELORIN_TESTS_CORE_FIXTURE_H
#define VELORIN_TESTS_CORE_FIXTURE_H

#include "fake_dovrane.h"
#include "recording_host.h"
#include "velorin_dlg_core.h"

#include <gtest/gtest.h>

class CoreTest : public ::testing::Test {
protected:
    // The slot table is put back around every test by the program's main.
    CoreTest()
    {
        ResetFake();
        core.InitState();
    }
    ~CoreTest() override { ResetFake(); }

    static POINT Centre(int slot)
    {
        const RECT &r = g_KeySlots[slot].rcArea;
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Click(int slot)
    {
        core.OnLButtonDown(Centre(slot));
        core.OnLButtonUp(Centre(slot));
    }
    // Plugs a remote and lets the window see it, as the arrival would.
    int PlugAndCheck(int model)
    {
        const int id = Fake().Plug(model);
        core.DeviceChangeProc();
        return id;
    }

    DovraneApi api = FakeDovraneApi();
    RecordingHost host;
    CVelorinDlgCore core{api, host};
};

// Bytes of a block in the order the remote holds them.
inline KeyDataBlock Block(std::initializer_list<uint8_t> bytes)
{
    KeyDataBlock block{};
    size_t i = 0;
    for (uint8_t b : bytes)
        block.at(i++) = b;
    return block;
}

#endif

// Dovrane.dll as the program loads it on Windows: by file name from the
// directory of the executable, with the safe search flags, and its ten
// exports bound by name. No remote is plugged in under test, so every call
// answers "nothing there" without a fault.
#include "dovrane_api.h"
#include "win32_names.h"
#include "library_loader.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

std::string ExecutableDirectory()
{
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string text(path, length);
    return text.substr(0, text.find_last_of("\\/"));
}

class DovraneDll : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = LoadLibraryFromDirectory(ExecutableDirectory(), "Dovrane.dll");
        ASSERT_NE(library, nullptr) << "Dovrane.dll did not load: error " << GetLastError();
        ASSERT_TRUE(BindDovraneApi(api, [&](const char *name) { return FindLibraryExport(library, name); }));
    }
    void TearDown() override { FreeLibraryHandle(library); }

    LibraryHandle library = nullptr;
    DovraneApi api;
};

TEST_F(DovraneDll, FindsNoRemoteAmongTheSystemsHidDevices)
{
    EXPECT_EQ(api.EnumDevice(0), 0);
    EXPECT_EQ(api.EnumDevice(1), 0);
    EXPECT_EQ(api.EnumDevice(2), -1);
    EXPECT_EQ(api.IsPluginDevice(0), 0);
    EXPECT_EQ(api.IsPluginDevice(1), 0);
}

TEST_F(DovraneDll, OpensNothingAndTransfersNothing)
{
    api.EnumDevice(0);
    EXPECT_EQ(api.OpenDevice(0, 0), 0);
    EXPECT_EQ(api.IsOpenDevice(), 0);
    EXPECT_EQ(api.IsOpenDeviceModel(0), 0);
    std::array<uint8_t, 16> block;
    block.fill(0xA5);
    EXPECT_EQ(api.ReadKeyData(block.data()), 0);
    EXPECT_EQ(block[0], 0xA5) << "a failed fetch leaves the block alone";
    EXPECT_EQ(api.WriteKeyData(block.data()), 0);
    api.CloseDevice();
}

}  // namespace

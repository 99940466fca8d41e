// velorinctl on a French Windows, where the system's texts carry accents
// ("Accès refusé."): a remote another program holds open is listed by
// `list --json` with the system's reason as UTF-8, and nothing throws on the
// way. The program runs under a French locale only (tests/support/with_locale.sh).
#include "commands.h"
#include "fake_hid_bus.h"
#include "last_error.h"
#include "win32_names.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

namespace {

using dovrane::testing::FakeHidBus;
using dovrane::testing::RemoteInterface;

bool IsUtf8(const std::string &text)
{
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0) >
           0;
}

bool HasAccents(const std::string &text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

class FrenchSystem : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_FRENCH)
            << "run under a French locale (LANG=fr_FR.UTF-8)";
        ASSERT_NE(GetACP(), static_cast<UINT>(CP_UTF8)) << "the fault shows only with a local code page";
    }
};

TEST_F(FrenchSystem, TheSystemsTextIsUtf8)
{
    const std::string denied = LastErrorText(ERROR_ACCESS_DENIED);
    EXPECT_TRUE(IsUtf8(denied)) << denied;
    EXPECT_TRUE(HasAccents(denied)) << "not the French text: " << denied;
}

TEST_F(FrenchSystem, ListAsJsonGivesTheReasonARemoteCannotBeOpened)
{
    FakeHidBus bus;
    bus.Add(RemoteInterface(0, "px10")).ioOpenErrno = ERROR_ACCESS_DENIED;
    dovrane::Library library{bus};
    velorinctl::RemoteSession session(library);
    std::ostringstream out;
    std::ostringstream err;
    int status = -1;
    ASSERT_NO_THROW(status = velorinctl::ListCommand(session, {out, err, true}));
    EXPECT_EQ(status, 0) << err.str();
    const auto document = nlohmann::json::parse(out.str(), nullptr, false);
    ASSERT_FALSE(document.is_discarded()) << out.str();
    const auto &list = document["remotes"];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["openable"], false);
    const std::string reason = list[0]["reason"];
    EXPECT_NE(reason.find(LastErrorText(ERROR_ACCESS_DENIED)), std::string::npos) << reason;
    EXPECT_TRUE(HasAccents(reason)) << reason;
}

}  // namespace

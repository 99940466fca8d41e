// How velorinctl ends: an output that did not reach its file is a failure
// with one line saying so, and an escaped exception is one line and its own
// status, never an abort.
#include "commands.h"
#include "exit_codes.h"
#include "fake_hid_bus.h"
#include "process_exit.h"
#include "unique_temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace {

using namespace velorinctl;

// A C stream whose writes fail: a file opened for reading only.
class UnwritableStream : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = (own.Path() / "unwritable").string();
        std::ofstream(path) << "x";
        file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
    }
    void TearDown() override
    {
        if (file != nullptr) std::fclose(file);
        std::remove(path.c_str());
    }

    UniqueTempFolder own{"velorinctl-unwritable"};
    std::string path;
    std::FILE *file = nullptr;
};

struct FinishCase {
    const char *name;
    int status;
    bool writeFails;
    int expected;
};

// Printed by name: the case's pointer would make its test name differ from run to run.
void PrintTo(const FinishCase &c, std::ostream *os)
{
    *os << c.name;
}

class FinishOutputTest : public UnwritableStream, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishOutputTest, AFailedWriteIsAFailureSaidOnce)
{
    const FinishCase &c = GetParam();
    std::FILE *target = file;
    std::FILE *scratch = nullptr;
    if (!c.writeFails) {
        scratch = std::tmpfile();
        ASSERT_NE(scratch, nullptr);
        target = scratch;
    }
    std::fputs("PX-10 at remote-1\n", target);
    std::ostringstream out;  // the C++ stream in front of it, which did not fail
    std::ostringstream err;
    EXPECT_EQ(FinishOutput(c.status, out, target, err), c.expected);
    const std::string said = err.str();
    if (c.writeFails)
        EXPECT_EQ(said.rfind("velorinctl: cannot write to standard output", 0), 0u) << said;
    else
        EXPECT_EQ(said, "");
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.writeFails ? 1 : 0);
    if (scratch != nullptr) std::fclose(scratch);
}

INSTANTIATE_TEST_SUITE_P(Cases, FinishOutputTest,
                         ::testing::Values(FinishCase{"WrittenSuccess", kExitSuccess, false, kExitSuccess},
                                           FinishCase{"WrittenFailure", kExitTransfer, false, kExitTransfer},
                                           FinishCase{"LostSuccess", kExitSuccess, true, kExitFile},
                                           FinishCase{"LostFailureKeepsItsStatus", kExitNoRemote, true, kExitNoRemote}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FinishOutput, AFailedCxxStreamIsAFailureToo)
{
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    std::FILE *scratch = std::tmpfile();
    ASSERT_NE(scratch, nullptr);
    std::ostringstream err;
    EXPECT_EQ(FinishOutput(kExitSuccess, out, scratch, err), kExitFile);
    EXPECT_NE(err.str().find("cannot write to standard output"), std::string::npos);
    std::fclose(scratch);
}

TEST(RunReportingExceptions, AnEscapedExceptionIsOneLineAndItsOwnStatus)
{
    struct Case {
        std::function<int()> command;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {[] { return kExitBusy; }, kExitBusy, ""},
        {[]() -> int { throw std::runtime_error("the JSON broke"); }, kExitInternal,
         "velorinctl: internal error: the JSON broke\n"},
        {[]() -> int { throw std::bad_alloc(); }, kExitInternal, "velorinctl: out of memory\n"},
        {[]() -> int { throw 42; }, kExitInternal, "velorinctl: internal error\n"},
    };
    for (const Case &c : cases) {
        std::ostringstream err;
        EXPECT_EQ(RunReportingExceptions(c.command, err), c.status) << c.says;
        EXPECT_EQ(err.str(), c.says);
    }
}

// A device path or a system's error text need not be UTF-8 (a French
// Windows' "Accès refusé" in its code page); the JSON list must still come out.
TEST(ListCommand, TextThatIsNotUtf8ReachesTheJsonAsReplacementCharacters)
{
    dovrane::testing::FakeHidBus bus;
    bus.Add(dovrane::testing::RemoteInterface(0, "remote-\xE9t\xE9"));
    dovrane::Library library{bus};
    RemoteSession session{library};
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(ListCommand(session, {out, err, true}), kExitSuccess) << err.str();
    const auto list = nlohmann::json::parse(out.str())["remotes"];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["path"], "remote-\xEF\xBF\xBDt\xEF\xBF\xBD");
}

}  // namespace

// Which refused opens velorinctl reports as access denied on Linux, where the
// udev rule is the way in.
#include "remote_session.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

struct AccessCase {
    const char *name;
    dovrane::Failure cause;
    int osError;
    bool denied;
};

class AccessDenied : public ::testing::TestWithParam<AccessCase> {};

TEST_P(AccessDenied, OnlyARefusedOpenForLackOfPermission)
{
    EXPECT_EQ(velorinctl::IsAccessDenied({GetParam().cause, GetParam().osError}), GetParam().denied);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, AccessDenied,
    ::testing::Values(AccessCase{"Eacces", dovrane::Failure::OpenFailed, EACCES, true},
                      AccessCase{"Eperm", dovrane::Failure::OpenFailed, EPERM, true},
                      AccessCase{"Enoent", dovrane::Failure::OpenFailed, ENOENT, false},
                      AccessCase{"EaccesOfAnotherFailure", dovrane::Failure::NoAnswer, EACCES, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AccessHint, NamesTheUdevRule)
{
    EXPECT_NE(velorinctl::AccessHint().find("70-velorin.rules"), std::string::npos);
}

}  // namespace

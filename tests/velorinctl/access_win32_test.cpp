// Which refused opens velorinctl reports as access denied on Windows, where
// another program holding the remote open is the usual cause.
#include "access_case.h"

#include <windows.h>

namespace {

INSTANTIATE_TEST_SUITE_P(
    Failures, AccessDenied,
    ::testing::Values(AccessCase{"AccessDenied", dovrane::Failure::OpenFailed, ERROR_ACCESS_DENIED, true},
                      AccessCase{"SharingViolation", dovrane::Failure::OpenFailed, ERROR_SHARING_VIOLATION, true},
                      AccessCase{"FileNotFound", dovrane::Failure::OpenFailed, ERROR_FILE_NOT_FOUND, false},
                      // EACCES is 13, ERROR_INVALID_DATA on Windows: no access problem there.
                      AccessCase{"PosixEaccesValue", dovrane::Failure::OpenFailed, 13, false},
                      AccessCase{"DeniedOfAnotherFailure", dovrane::Failure::NoAnswer, ERROR_ACCESS_DENIED, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AccessHint, SaysNothingOfUdev)
{
    EXPECT_EQ(velorinctl::AccessHint().find("udev"), std::string::npos);
}

}  // namespace

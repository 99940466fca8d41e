// Which refused opens velorinctl reports as access denied on Linux, where the
// udev rule is the way in.
#include "access_case.h"

#include <cerrno>

namespace {

INSTANTIATE_TEST_SUITE_P(Failures, AccessDenied,
                         ::testing::Values(AccessCase{"Eacces", dovrane::Failure::OpenFailed, EACCES, true},
                                           AccessCase{"Eperm", dovrane::Failure::OpenFailed, EPERM, true},
                                           AccessCase{"Enoent", dovrane::Failure::OpenFailed, ENOENT, false},
                                           AccessCase{"EaccesOfAnotherFailure", dovrane::Failure::NoAnswer, EACCES,
                                                      false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AccessHint, NamesTheUdevRule)
{
    EXPECT_NE(velorinctl::AccessHint().find("70-velorin.rules"), std::string::npos);
}

}  // namespace

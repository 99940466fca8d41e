// The table test of which refused opens count as access denied; each
// platform's test file gives its own cases.
#ifndef VELORINCTL_TESTS_ACCESS_CASE_H
#define VELORINCTL_TESTS_ACCESS_CASE_H

#include "remote_session.h"

#include <gtest/gtest.h>

struct AccessCase {
    const char *name;
    dovrane::Failure cause;
    int osError;
    bool denied;
};

class AccessDenied : public ::testing::TestWithParam<AccessCase> {};

TEST_P(AccessDenied, OnlyARefusedOpenForLackOfAccess)
{
    EXPECT_EQ(velorinctl::IsAccessDenied({GetParam().cause, GetParam().osError}), GetParam().denied);
}

#endif

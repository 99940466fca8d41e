// The system's text for a last-error value, as the library puts it inside a
// log line or a failure description: one line, and the system's own words.
#include "last_error.h"
#include "win32_names.h"

#include <gtest/gtest.h>

namespace {

TEST(LastErrorText, IsOneLineOfTheSystemsOwnWords)
{
    for (int error : {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_DEVICE_NOT_CONNECTED}) {
        const std::string text = LastErrorText(error);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << "a line break inside a line: " << text;
        EXPECT_NE(text.back(), ' ');
    }
    EXPECT_NE(LastErrorText(ERROR_FILE_NOT_FOUND), LastErrorText(ERROR_ACCESS_DENIED));
}

TEST(LastErrorText, NamesTheNumberWhereTheSystemHasNoText)
{
    EXPECT_EQ(LastErrorText(0x2FFFFFFF), "error " + std::to_string(0x2FFFFFFF));
}

TEST(DeviceMissingError, IsTheSystemsDeviceNotConnected)
{
    EXPECT_EQ(DeviceMissingError(), ERROR_DEVICE_NOT_CONNECTED);
}

}  // namespace

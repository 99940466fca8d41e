// Reading a profile's file: whole up to the limit, refused past it, and a
// file that cannot be read named with the reason.
#include "path_text.h"
#include "profile_file.h"
#include "unique_temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class ProfileFileTest : public ::testing::Test {
protected:
    // Returns the path it wrote, so a test can pass the call straight to the reader.
    fs::path Write(const char *name, const std::string &text)
    {
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    }

    UniqueTempFolder own{"velorin-profile-file"};
    const fs::path folder = own.Path();
};

TEST_F(ProfileFileTest, ReadsUpToTheLimitAndRefusesMore)
{
    std::string text;
    std::string error;
    // Exactly the limit must still be read whole; one byte more, in over.json below, must be
    // refused.
    const std::string full(profiles::kProfileReadLimit, 'x');
    ASSERT_TRUE(profiles::ReadProfileFile(Write("full.json", full), text, error)) << error;
    EXPECT_EQ(text, full);

    const fs::path over = Write("over.json", full + "x");
    EXPECT_FALSE(profiles::ReadProfileFile(over, text, error));
    EXPECT_EQ(error, profiles::PathText(over) + " is larger than 64 KiB, which no profile is");

    // A stream does not announce its length, so the limit has to apply while reading. The label
    // given in the call stands in the error where a file's path would.
    std::istringstream stream(full + full);
    EXPECT_FALSE(profiles::ReadProfileStream(stream, "standard input", text, error));
    EXPECT_EQ(error, "standard input is larger than 64 KiB, which no profile is");
}

TEST_F(ProfileFileTest, AFileThatCannotBeReadIsNamedWithTheReason)
{
    std::string text;
    std::string error;
    const fs::path missing = folder / "missing.json";
    EXPECT_FALSE(profiles::ReadProfileFile(missing, text, error));
    EXPECT_EQ(error, "cannot read " + profiles::PathText(missing) + ": No such file or directory");

    // On Linux a folder can be opened like a file and fails only on reading, so it needs a reason
    // of its own instead of the system's text.
    fs::create_directories(folder / "a-folder.json");
    EXPECT_FALSE(profiles::ReadProfileFile(folder / "a-folder.json", text, error));
    EXPECT_EQ(error, "cannot read " + profiles::PathText(folder / "a-folder.json") + ": it is a folder");
}

}  // namespace

// The preset folders in search order, from the environment and the
// program's own file, on each platform.
#include "preset_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using profiles::PresetFolder;
using profiles::PresetFolders;
using profiles::PresetOrigin;
using profiles::PresetPlaces;

// Turns each folder into one text, origin first, so a single comparison covers path, origin and
// search order. An origin other than User reads as "shipped".
std::vector<std::string> Described(const std::vector<PresetFolder> &folders)
{
    std::vector<std::string> described;
    for (const PresetFolder &folder : folders)
        described.push_back((folder.origin == PresetOrigin::User ? "user " : "shipped ") + folder.path.string());
    return described;
}

// The name becomes part of the test's name, where GoogleTest accepts letters and digits but no
// spaces or dashes.
struct FolderCase {
    const char *name;
    // Filled by position in the cases below: data home, home, app data, then the program's file.
    // The first three are optional; a program file that is not known is an empty path.
    PresetPlaces places;
    std::vector<std::string> folders;
};

// GoogleTest prints a parameter through this operator when a test fails; without it the case would
// appear as raw bytes. It must stay in the namespace of FolderCase to be found.
std::ostream &operator<<(std::ostream &os, const FolderCase &c)
{
    return os << c.name;
}

class PresetFoldersTest : public ::testing::TestWithParam<FolderCase> {};

// The places come from the case and not from the environment, so the cases do not depend on the
// machine or on each other.
TEST_P(PresetFoldersTest, InSearchOrder)
{
    // The whole lists are compared, so an extra folder fails just as a missing or misplaced one
    // does.
    EXPECT_EQ(Described(PresetFolders(GetParam().places)), GetParam().folders);
}

#ifdef _WIN32

// The user's folder is Velorin\presets under the app data. The shipped one lies right beside the
// program: D:\velorin\velorinctl.exe gives D:\velorin\presets. A place that is not set leaves its
// folder out of the list.
INSTANTIATE_TEST_SUITE_P(
    Windows, PresetFoldersTest,
    ::testing::Values(FolderCase{"AppDataThenBesideTheProgram",
                                 {std::nullopt, std::nullopt, fs::path("C:\\Users\\ana\\AppData\\Roaming"),
                                  fs::path("C:\\Program Files\\Velorin\\Velorin.exe")},
                                 {"user C:\\Users\\ana\\AppData\\Roaming\\Velorin\\presets",
                                  "shipped C:\\Program Files\\Velorin\\presets"}},
                      FolderCase{"NoAppData",
                                 {std::nullopt, std::nullopt, std::nullopt, fs::path("D:\\velorin\\velorinctl.exe")},
                                 {"shipped D:\\velorin\\presets"}},
                      // The Linux places mean nothing here.
                      FolderCase{
                          "LinuxPlacesAreNotLookedAt",
                          {fs::path("C:\\data"), fs::path("C:\\home"), std::nullopt, fs::path("C:\\v\\Velorin.exe")},
                          {"shipped C:\\v\\presets"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CurrentPresetPlaces, ReadAppDataAndTheProgramsOwnFile)
{
    ASSERT_EQ(_putenv("APPDATA=C:\\Users\\test\\AppData\\Roaming"), 0);
    const PresetPlaces places = profiles::CurrentPresetPlaces();
    // An empty optional never equals a path, so this also fails when the variable was not read at
    // all.
    EXPECT_EQ(places.appData, fs::path("C:\\Users\\test\\AppData\\Roaming"));
    EXPECT_TRUE(places.executable.is_absolute()) << places.executable.string();
    EXPECT_TRUE(fs::exists(places.executable)) << places.executable.string();
    // Only the extension is checked, so the test program may have any name here.
    EXPECT_EQ(places.executable.extension(), ".exe");
}

#else

// The shipped folder is found one level above the program's own: /usr/bin/velorinctl gives
// /usr/share/velorin/presets. The user's folder is velorin/presets under the data home, or under
// .local/share in the home when there is no usable data home. With neither, or with no program
// file, that entry is left out and the other stays.
INSTANTIATE_TEST_SUITE_P(
    Linux, PresetFoldersTest,
    ::testing::Values(
        FolderCase{"DataHomeThenBesideTheProgram",
                   {fs::path("/home/ana/data"), fs::path("/home/ana"), std::nullopt, fs::path("/usr/bin/velorinctl")},
                   {"user /home/ana/data/velorin/presets", "shipped /usr/share/velorin/presets"}},
        FolderCase{"NoDataHomeMeansTheDefaultUnderHome",
                   {std::nullopt, fs::path("/home/ana"), std::nullopt, fs::path("/usr/bin/Velorin")},
                   {"user /home/ana/.local/share/velorin/presets", "shipped /usr/share/velorin/presets"}},
        // A relative XDG_DATA_HOME is ignored, as the base directory rules say.
        FolderCase{"ARelativeDataHomeIsIgnored",
                   {fs::path("data"), fs::path("/home/ana"), std::nullopt, fs::path("/usr/bin/Velorin")},
                   {"user /home/ana/.local/share/velorin/presets", "shipped /usr/share/velorin/presets"}},
        FolderCase{"NoHomeNoUserFolder",
                   {std::nullopt, std::nullopt, std::nullopt, fs::path("/usr/bin/Velorin")},
                   {"shipped /usr/share/velorin/presets"}},
        // A build tree: build/bin/velorinctl finds build/share/velorin/presets.
        FolderCase{"ABuildTree",
                   {std::nullopt, fs::path("/root"), std::nullopt, fs::path("/work/velorin/build/bin/velorinctl")},
                   {"user /root/.local/share/velorin/presets", "shipped /work/velorin/build/share/velorin/presets"}},
        FolderCase{"NoProgramFileNoShippedFolder",
                   {fs::path("/d"), std::nullopt, std::nullopt, fs::path()},
                   {"user /d/velorin/presets"}},
        FolderCase{"TheWindowsPlaceIsNotLookedAt",
                   {std::nullopt, std::nullopt, fs::path("/appdata"), fs::path("/opt/velorin/bin/Velorin")},
                   {"shipped /opt/velorin/share/velorin/presets"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CurrentPresetPlaces, ReadTheEnvironmentAndTheProgramsOwnFile)
{
    // The last argument makes setenv overwrite a value that is already set, so the result does not
    // depend on the caller's environment.
    ASSERT_EQ(setenv("XDG_DATA_HOME", "/tmp/velorin-data-home", 1), 0);
    ASSERT_EQ(setenv("HOME", "/tmp/velorin-home", 1), 0);
    PresetPlaces places = profiles::CurrentPresetPlaces();
    EXPECT_EQ(places.xdgDataHome, fs::path("/tmp/velorin-data-home"));
    EXPECT_EQ(places.home, fs::path("/tmp/velorin-home"));
    EXPECT_TRUE(places.executable.is_absolute());
    // The running program is this test binary, so renaming its build target means changing this
    // name too.
    EXPECT_EQ(places.executable.filename(), "profiles_tests");

    // Set but empty counts as unset.
    ASSERT_EQ(setenv("XDG_DATA_HOME", "", 1), 0);
    places = profiles::CurrentPresetPlaces();
    EXPECT_FALSE(places.xdgDataHome);
}

#endif

}  // namespace

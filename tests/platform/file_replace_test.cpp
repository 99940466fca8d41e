// Replacing a file whole: the new content or, on any failure, the old one,
// and never a temporary file left behind.
#include "file_replace.h"
#include "read_whole_file.h"
#include "unique_temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;

// Names() gives the direct entries of the test's own folder, so a leftover temporary file would
// show up there as an extra name.
class FileReplaceTest : public ::testing::Test {
protected:
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        // The iterator gives entries in no fixed order and does not enter subfolders, so a test
        // that compares the whole list should hold one file at most; with more, compare the count.
        for (const auto &entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // Must stay declared before folder: members are initialised in the order of declaration, and
    // folder takes its value from own.
    UniqueTempFolder own{"velorin-file-replace"};
    const fs::path folder = own.Path();
};

TEST_F(FileReplaceTest, ReplacesAnOldFileAndMakesANewOneLeavingNothingElse)
{
    const fs::path profile = folder / "profile.json";
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before the replacement starts. The old text is longer than "new", so writing over it without
    // truncating would leave a tail for Slurp to find.
    std::ofstream(profile, std::ios::binary) << "an old profile, longer than the new one";
    std::string error;
    ASSERT_TRUE(file_replace::ReplaceFileAtomically(profile.string(), "new", error)) << error;
    EXPECT_EQ(Slurp(profile), "new");
    const fs::path fresh = folder / "fresh.json";
    ASSERT_TRUE(file_replace::ReplaceFileAtomically(fresh.string(), std::string(100000, 'x'), error)) << error;
    EXPECT_EQ(Slurp(fresh), std::string(100000, 'x'));
    EXPECT_EQ(Names().size(), 2u) << "no temporary file stays";
}

TEST_F(FileReplaceTest, AFolderThatIsNotThereIsNamedInTheError)
{
    const std::string path = (folder / "missing" / "profile.json").string();
    std::string error;
    EXPECT_FALSE(file_replace::ReplaceFileAtomically(path, "new", error));
    // With position 0, rfind can match at the start alone, which makes this a "begins with" check.
    // The reason after the colon is left open, since this test runs on every platform.
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    // Also shows that the missing parent folder was not created on the way.
    EXPECT_TRUE(Names().empty());
}

// A file dialog's answer is kept as UTF-8; a name beyond the ANSI code page
// (Greek, Chinese) must reach that very file, on Windows too.
TEST_F(FileReplaceTest, AUtf8PathReachesTheFileItNames)
{
    const std::u8string name = u8"profil \u03a9 \u6587.json";
    const fs::path profile = folder / name;
    std::ofstream(profile, std::ios::binary) << "old";
    // In UTF-8 the Greek letter takes two bytes and the Chinese one three. They are copied
    // unchanged into the std::string the call takes, and pathIsUtf8 tells it how to read them.
    const std::u8string utf8 = profile.u8string();
    file_replace::Options options;
    options.pathIsUtf8 = true;
    std::string error;
    ASSERT_TRUE(file_replace::ReplaceFileAtomically(std::string(utf8.begin(), utf8.end()), "new", error, options))
        << error;
    EXPECT_EQ(Slurp(profile), "new");
    // Bytes read in another encoding would name a second file, and the count would be 2.
    EXPECT_EQ(Names().size(), 1u) << "no other file made, no temporary file left";
}

#ifndef _WIN32
// A disk that fills up while the new content is written: the file size
// limit makes every write past it fail, as a full disk does.
TEST_F(FileReplaceTest, AWriteThatFailsHalfWayLeavesTheOldFileWhole)
{
    const fs::path profile = folder / "profile.json";
    const std::string old(200, 'o');
    std::ofstream(profile, std::ios::binary) << old;

    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Once it is ignored, a write past the limit returns an
    // error instead, which is the failure this test needs.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again without privileges. At 64 bytes
    // the 1000 new ones cannot fit, while the old file's 200 are on disk already.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool replaced = file_replace::ReplaceFileAtomically(profile.string(), std::string(1000, 'n'), error);
    // Limit and signal handling belong to the whole process, so both are put back before any check
    // can report or another test can write.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(replaced);
    EXPECT_EQ(error, profile.string() + ": File too large");
    EXPECT_EQ(Slurp(profile), old);
    EXPECT_EQ(Names(), std::vector<std::string>{"profile.json"}) << "the partial temporary file is gone";
}

TEST_F(FileReplaceTest, ALinkStaysAndTheFileItLeadsToIsReplaced)
{
    const fs::path target = folder / "real.json";
    const fs::path link = folder / "link.json";
    std::ofstream(target) << "old";
    // The link holds the bare name "real.json", which resolves against the link's folder and not
    // against the working directory.
    fs::create_symlink(target.filename(), link);
    std::string error;
    ASSERT_TRUE(file_replace::ReplaceFileAtomically(link.string(), "new", error)) << error;
    // A rename onto the link's own path would turn it into a plain file and leave real.json old;
    // this check and the next catch both.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Slurp(target), "new");
}

TEST_F(FileReplaceTest, ADeviceIsWrittenAsItIsAndAFolderIsRefused)
{
    std::string error;
    EXPECT_TRUE(file_replace::ReplaceFileAtomically("/dev/null", "new", error)) << error;
    // Every write to /dev/full fails for lack of space. A buffered writer may learn of it only
    // when it flushes or closes, so that result has to count as well.
    EXPECT_FALSE(file_replace::ReplaceFileAtomically("/dev/full", "new", error));
    EXPECT_EQ(error, "/dev/full: No space left on device");
    EXPECT_FALSE(file_replace::ReplaceFileAtomically(folder.string(), "new", error));
    EXPECT_EQ(error, folder.string() + ": Is a directory");
    EXPECT_TRUE(Names().empty());
}

TEST_F(FileReplaceTest, PermissionsOfAReplacedFileStayAndAPrivateNewFileIsTheOwnersAlone)
{
    const fs::path shared = folder / "shared.json";
    std::ofstream(shared) << "old";
    // chmod is not subject to the umask, so the mode is exactly 0640 whatever the environment. A
    // newly created temporary file would not have it by itself; the replacement must carry it
    // over.
    ASSERT_EQ(chmod(shared.c_str(), 0640), 0);
    std::string error;
    ASSERT_TRUE(file_replace::ReplaceFileAtomically(shared.string(), "new", error)) << error;
    struct stat info {};
    ASSERT_EQ(stat(shared.c_str(), &info), 0);
    // st_mode also holds the file type: a plain file reads 0100640, and the mask leaves 0640.
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    const fs::path state = folder / "state";
    file_replace::Options options;
    options.privateToOwner = true;
    options.syncToDisk = false;
    ASSERT_TRUE(file_replace::ReplaceFileAtomically(state.string(), "keys", error, options)) << error;
    ASSERT_EQ(stat(state.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}
#endif

}  // namespace

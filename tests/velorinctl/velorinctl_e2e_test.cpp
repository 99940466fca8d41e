// velorinctl end to end: the real program against a private pxsim, as a user
// runs it. Output (text and JSON), exit statuses, and what the remote holds.
#include "file_lock.h"
#include "sim_transfer_lock.h"
#include "velorinctl_fixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

using namespace velorinctl_test;

// A leading 00, six codes of two bytes, then three zero bytes. The first byte of a code adds up
// the modifiers (Ctrl 01, Shift 02, Alt 04, Windows key 08) and the second is the key, so 033E is
// Ctrl+Shift+F5, 0005 is B alone and 0800 is the Windows key with no other key.
constexpr const char *kCustom = "00033E0005012C0800043D0029000000";

TEST_F(VelorinctlTest, ListNamesEveryRemoteAndNothingElse)
{
    const std::string px10 = sim.Plug("px10");
    // This and the bare interface below are there to be passed over. The text is compared whole
    // and the JSON list must have exactly two entries, so either of them showing up fails the
    // test.
    sim.Plug("mouse");
    sim.PlugInterface("0EF5", "3014", 0);
    const std::string px20 = sim.Plug("px20");
    const CtlRun text = Ctl({"list"});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, "PX-10  " + PxsimServer::DevicePath(px10) + "  ready\nPX-20  " + PxsimServer::DevicePath(px20) +
                            "  ready\n");
    const CtlRun json = Ctl({"list", "--json"});
    const auto document = nlohmann::json::parse(json.out);
    EXPECT_EQ(document["format"], "velorinctl-list");
    EXPECT_EQ(document["version"], 1);
    const auto &list = document["remotes"];
    // Must stop the test on a wrong size: the document is const, and indexing a const JSON array
    // past its end is undefined.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]["model"], "PX-20");
    EXPECT_EQ(list[1]["path"], PxsimServer::DevicePath(px20));
    EXPECT_EQ(list[1]["openable"], true);
}

TEST_F(VelorinctlTest, ShowPrintsTheSixKeysAsTheProgramDoes)
{
    const std::string id = sim.Plug("px20");
    sim.SetKeys(id, kCustom);
    const CtlRun text = Ctl({"show"});
    ASSERT_EQ(text.status, 0) << text.err;
    // Compared whole, so the column widths are part of what is tested. The codes at the right are
    // those of kCustom in order, while the key names are the PX-20's.
    EXPECT_EQ(text.out, "PX-20 at " + PxsimServer::DevicePath(id) +
                            "\n"
                            "  1  Minus      Ctrl+Shift+F5           033E\n"
                            "  2  Play/Pause B                       0005\n"
                            "  3  Stop       Ctrl+Space              012C\n"
                            "  4  Plus       Windows key             0800\n"
                            "  5  Forward    Alt+F4                  043D\n"
                            "  6  Back       Esc                     0029\n");
    const auto json = nlohmann::json::parse(Ctl({"show", "--json"}).out);
    EXPECT_EQ(json["format"], "velorinctl-show");
    EXPECT_EQ(json["version"], 1);
    EXPECT_EQ(json["model"], "PX-20");
    ASSERT_EQ(json["keys"].size(), 6u);
    // Slot 4 is at index 3, as slots count from 1. Comparing the whole object also fails on an
    // extra or missing field; the order of the fields does not matter.
    EXPECT_EQ(json["keys"][3],
              (nlohmann::json{{"code", "0800"}, {"combination", "Windows key"}, {"key", "Plus"}, {"slot", 4}}));
}

// One set of plugged-in remotes and one command line. The remotes are plugged in as listed, so the
// first is at pxsim:1/ and the second at pxsim:2/, which the arguments and expected texts rely on.
struct ChoiceCase {
    const char *name;
    std::vector<std::string> plugged;
    std::vector<std::string> args;
    int status;
    const char *says;  // in the output (status 0) or the error
};

// GoogleTest uses this to show the parameter of a failing test; without it the struct would be
// printed as raw bytes.
std::ostream &operator<<(std::ostream &os, const ChoiceCase &c)
{
    return os << c.name;
}

// VelorinctlTest is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base class.
class ChoiceTest : public VelorinctlTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceTest, PicksOneRemoteOrRefuses)
{
    for (const std::string &model : GetParam().plugged)
        sim.Plug(model);
    const CtlRun run = Ctl(GetParam().args);
    EXPECT_EQ(run.status, GetParam().status) << run.out << run.err;
    // The stream is picked by the status the run really had, and both streams are printed on
    // failure, so a wrong status still shows what the tool said.
    EXPECT_NE((run.status == 0 ? run.out : run.err).find(GetParam().says), std::string::npos) << run.out << run.err;
}

// Status 3 means the choice did not come down to one remote, status 2 that an option's value is no
// good. DevicePicks plugs in two of the same model, so the path alone can decide, and ModelPicks
// spells the model "PX20" to show that upper case is taken too.
INSTANTIATE_TEST_SUITE_P(
    Choices, ChoiceTest,
    ::testing::Values(
        ChoiceCase{"NoRemote", {}, {"show"}, 3, "no remote found"},
        ChoiceCase{"OnlyAMouse", {"mouse"}, {"show"}, 3, "no remote found"},
        ChoiceCase{"BothModelsRefusedAndListed",
                   {"px10", "px20"},
                   {"show"},
                   3,
                   "more than one remote: choose one with --device PATH or --model px10|px20\n  PX-10 at pxsim:1/\n  "
                   "PX-20 at pxsim:2/"},
        ChoiceCase{"ModelPicks", {"px10", "px20"}, {"show", "--model", "PX20"}, 0, "PX-20 at pxsim:2/"},
        ChoiceCase{"DevicePicks", {"px10", "px10"}, {"show", "--device", "pxsim:2/"}, 0, "PX-10 at pxsim:2/"},
        ChoiceCase{"TwoOfTheModel", {"px10", "px10"}, {"show", "--model", "px10"}, 3, "more than one remote"},
        ChoiceCase{"NoSuchDevice", {"px10"}, {"show", "--device", "pxsim:7/"}, 3, "no remote at pxsim:7/"},
        ChoiceCase{"BadModel", {"px10"}, {"show", "--model", "px30"}, 2, "--model takes px10 or px20"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(VelorinctlTest, SetChangesEveryKeyGivenInOneVerifiedStore)
{
    const std::string id = sim.Plug("px10");
    // Keys are named by number and by name, in whatever case, and combinations likewise: "BACK" is
    // key 3, "pause" is key 6, and "Alt+Ctrl" is modifiers without a key.
    const CtlRun run = Ctl({"set", "2", "ctrl+shift+f5", "pause", "Num +", "BACK", "Alt+Ctrl"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Key 2 becomes 033E, key 3 becomes 0500 (Alt 04 and Ctrl 01, no key) and key 6 becomes 0057.
    // Keys 1, 4 and 5 keep 004E, 004B and 0051: a store sends the whole block, so the tool has to
    // read the present keys first.
    EXPECT_EQ(sim.Keys(id), "00004E033E0500004B00510057000000");
    EXPECT_EQ(Stores(id), 1) << "one store for all the changes";
    const std::vector<std::string> log = sim.Log(id);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().rfind("00 1B 02", 0), 0u) << "the store is read back";
    EXPECT_NE(run.out.find("Ctrl+Shift+F5"), std::string::npos);
}

class BadSetTest : public VelorinctlTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(BadSetTest, WritesNothing)
{
    // Each case names keys as a PX-10 has them, so the model plugged in here is part of the cases:
    // "Stop" is refused because it belongs to the PX-20.
    ExpectRefusedAndNothingStored(GetParam(), sim.Plug("px10"));
}

// In UnknownKeyName the first pair is good and the second is not, which shows that all pairs are
// checked before anything is stored. SlotTwice names one key in two ways: "1" and "down" are the
// same key on a PX-10, so comparing the words as typed would not catch it.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BadSetTest,
    ::testing::Values(RefusedCase{"UnknownKeyName",
                                  {"set", "1", "F5", "2", "Ctrl+PageDwn"},
                                  "unknown key name \"PageDwn\" (closest: Page Down"},
                      RefusedCase{"TwoKeys", {"set", "1", "F5+F6"}, "two keys, F5 and F6"},
                      RefusedCase{"WindowsKeyWithAKey", {"set", "1", "Windows key+A"}, "cannot be combined with A"},
                      RefusedCase{"EmptyCombination", {"set", "1", ""}, "no key given"},
                      RefusedCase{"SlotOutOfRange", {"set", "7", "F5"}, "\"7\" is no key of a PX-10"},
                      RefusedCase{"OtherModelsKeyName", {"set", "Stop", "F5"}, "\"Stop\" is no key of a PX-10"},
                      RefusedCase{"SlotTwice", {"set", "1", "F5", "down", "F6"}, "key 1 (Down) is given twice"},
                      RefusedCase{"OddArguments", {"set", "1", "F5", "2"}, "pairs of SLOT COMBINATION"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(VelorinctlTest, AFaultDuringSetIsATransferFailure)
{
    const std::string id = sim.Plug("px10");
    sim.SetFault(id, "silent");
    CtlRun run = Ctl({"set", "1", "F5"});
    // Status 5 stands for a transfer that failed, as opposed to 2 for bad arguments and 3 for no
    // remote to work on.
    EXPECT_EQ(run.status, 5);
    EXPECT_NE(run.err.find("no answer within 3 s"), std::string::npos) << run.err;
    EXPECT_EQ(sim.Keys(id), kPx10Factory) << "the remote keeps its old keys";

    // A remote whose every answer is refused: set cannot even read the keys it
    // keeps, and writes nothing.
    sim.SetFault(id, "bad-ack");
    run = Ctl({"set", "1", "F6"});
    EXPECT_EQ(run.status, 5);
    EXPECT_NE(run.err.find("cannot read the remote's keys: the answer did not acknowledge"), std::string::npos)
        << run.err;
    // set changes some keys of a block and keeps the rest, so without a good read it has no block
    // to store.
    EXPECT_EQ(Stores(id), 0);
}

// Another program in the middle of its transfers (here: holding the remote's
// transfer lock the whole time): the tool waits its 5 s, sends nothing, and
// says the remote is busy with a status of its own.
TEST_F(VelorinctlTest, ARemoteKeptBusyByAnotherProgramIsBusyNotBroken)
{
    const std::string id = sim.Plug("px10");
    // Held in a variable to the end of the test: closing the descriptor would release the lock,
    // and the tool would get through. O_CREAT is there because no transfer may have made the file
    // yet, and O_CLOEXEC keeps the descriptor out of the tool's process.
    const posix_io::UniqueFd lockFile(
        ::open(dovrane::sim::LockFilePath(sim.ParsedEndpoint()).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    // Each remote has its own byte in the lock file, at the offset given by its id. With a
    // deadline of 0 ms the lock must be had at once; were it not taken, the test would prove
    // nothing, hence the ASSERT.
    ASSERT_EQ(posix_io::LockByte(lockFile.Get(), std::stol(id),
                                 posix_io::Deadline(posix_io::SystemClock(), std::chrono::milliseconds(0))),
              posix_io::LockWait::Taken);

    const auto start = std::chrono::steady_clock::now();
    const CtlRun run = Ctl({"set", "1", "F5"});
    // A lower bound alone: it proves that the tool waited before giving up, and a slow machine
    // cannot make it fail. The steady clock is not moved by changes to the system time.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(run.status, 7);
    EXPECT_NE(run.err.find("the remote is busy with another program"), std::string::npos) << run.err;
    // The log holds not even a read, so the lock is taken before the first message and not just
    // around the store.
    EXPECT_TRUE(sim.Log(id).empty()) << "nothing was sent";
}

TEST_F(VelorinctlTest, DefaultsStoresTheFactoryKeysOfTheModel)
{
    const std::string id = sim.Plug("px20");
    // A newly plugged remote already has the factory keys, so without this step a command that did
    // nothing would pass.
    sim.SetKeys(id, kCustom);
    const CtlRun run = Ctl({"defaults"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(sim.Keys(id), kPx20Factory);
}

TEST_F(VelorinctlTest, ExportThenImportRestoresTheSameBlock)
{
    const std::string id = sim.Plug("px10");
    sim.SetKeys(id, kCustom);
    const std::string file = sim.Folder() + "/profile.json";
    ASSERT_EQ(Ctl({"export", file}).status, 0);
    // Puts other keys on the remote between export and import; otherwise the import would have
    // nothing to restore and the last comparison would hold by itself.
    ASSERT_EQ(Ctl({"defaults"}).status, 0);
    ASSERT_EQ(sim.Keys(id), kPx10Factory);

    const CtlRun dry = Ctl({"import", "--dry-run", file});
    ASSERT_EQ(dry.status, 0) << dry.err;
    // A dry run names each change as old -> new, with the codes: key 1 goes from 004E to 033E.
    EXPECT_NE(dry.out.find("1  Down: Page Down (004E) -> Ctrl+Shift+F5 (033E)"), std::string::npos) << dry.out;
    EXPECT_EQ(sim.Keys(id), kPx10Factory) << "a dry run writes nothing";

    const CtlRun run = Ctl({"import", file});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(sim.Keys(id), kCustom);
    // And from standard input.
    ASSERT_EQ(Ctl({"defaults"}).status, 0);
    // "-" stands for standard input, which Ctl fills with its second argument, here the bytes of
    // the exported file.
    ASSERT_EQ(Ctl({"import", "-"}, Slurp(file)).status, 0);
    EXPECT_EQ(sim.Keys(id), kCustom);
}

// On Linux a file's name is bytes: UTF-8 from beyond a Western code page and
// bytes that are no UTF-8 at all (a Latin-1 name) reach the file system and
// the messages unchanged.
TEST_F(VelorinctlTest, ProfileNamesAreTheBytesGiven)
{
    const std::string id = sim.Plug("px10");
    // In the second name the escape ends at the dot, so the name holds the single byte E9, which
    // is not valid UTF-8 in front of a dot. A tool that converted names would fail or change it.
    for (const std::string name :
         {"\u0434\u043e\u043a\u043b\u0430\u0434 \u6863\u6848 \U0001F3A4.json", "caf\xe9.json"}) {
        SCOPED_TRACE(name);
        sim.SetKeys(id, kCustom);
        const std::string file = sim.Folder() + "/" + name;
        const CtlRun exported = Ctl({"export", file});
        ASSERT_EQ(exported.status, 0) << exported.err;
        // Exporting to a file and to standard output must give the same bytes; this also shows
        // that the file was made under exactly the name the test uses.
        EXPECT_EQ(Slurp(file), Ctl({"export", "-"}).out);
        ASSERT_EQ(Ctl({"defaults"}).status, 0);
        const CtlRun imported = Ctl({"import", file});
        ASSERT_EQ(imported.status, 0) << imported.err;
        EXPECT_EQ(sim.Keys(id), kCustom);

        // The prefix makes a name that does not exist but still carries the unusual bytes, so they
        // have to come through into the error message as well.
        const std::string missing = sim.Folder() + "/no " + name;
        const CtlRun refused = Ctl({"import", missing});
        EXPECT_EQ(refused.status, 6);
        EXPECT_NE(refused.err.find("cannot read " + missing + ": No such file or directory"), std::string::npos)
            << refused.err;
    }
}

TEST_F(VelorinctlTest, ImportRefusesTheOtherModelUnlessAskedAndABadProfile)
{
    const std::string px20 = sim.Plug("px20");
    const std::string file = sim.Folder() + "/px20.json";
    ASSERT_EQ(Ctl({"export", file}).status, 0);
    // Leaves the PX-10 as the one remote, so that the import has no choice to make and the model
    // of the profile is what it stumbles on.
    sim.Unplug(px20);
    const std::string px10 = sim.Plug("px10");
    sim.SetKeys(px10, kCustom);

    CtlRun run = Ctl({"import", file});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("the profile is for a PX-20, the remote is a PX-10"), std::string::npos) << run.err;
    EXPECT_EQ(sim.Keys(px10), kCustom);
    run = Ctl({"import", "--any-model", file});
    EXPECT_EQ(run.status, 0) << run.err;
    // --any-model goes by position, not by key name: key 1 of the profile, Page Up on the PX-20,
    // lands on key 1 of the PX-10, which is Down. The block therefore equals the PX-20's factory
    // block byte for byte.
    EXPECT_EQ(sim.Keys(px10), kPx20Factory);

    // Replaces the exported file. The model now fits the remote, so the empty key list is the one
    // thing left to refuse.
    std::ofstream(file) << "{\"format\": \"velorin-keys\", \"version\": 1, \"model\": \"PX-10\", \"keys\": []}";
    run = Ctl({"import", file});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("profile.keys: must hold 6 keys, not 0"), std::string::npos) << run.err;
}

TEST_F(VelorinctlTest, AProfileFileItCannotReadOrWriteIsNamedWithTheReason)
{
    const std::string id = sim.Plug("px10");
    const std::string missing = sim.Folder() + "/missing.json";
    CtlRun run = Ctl({"import", missing});
    EXPECT_EQ(run.status, 6);
    // The whole of standard error is compared, so the message has to be a single line with the
    // path as given and the system's own reason.
    EXPECT_EQ(run.err, "velorinctl: cannot read " + missing + ": No such file or directory\n");

    const std::string unwritable = sim.Folder() + "/no-such-folder/profile.json";
    run = Ctl({"export", unwritable});
    EXPECT_EQ(run.status, 6);
    EXPECT_EQ(run.err, "velorinctl: cannot write " + unwritable + ": No such file or directory\n");
    EXPECT_EQ(sim.Keys(id), kPx10Factory);
}

// Output that never reached its file is no success: a full disk behind
// standard output fails every command that prints, with one line saying so.
TEST_F(VelorinctlTest, OutputThatCannotBeWrittenIsAFailure)
{
    sim.Plug("px20");
    // "export" without a file name is expected to fail just like "export -": it writes to standard
    // output too.
    const std::vector<std::vector<std::string>> commands = {{"list"},           {"list", "--json"}, {"show"},
                                                            {"show", "--json"}, {"export", "-"},    {"export"}};
    Streams full;
    // Linux fails each write to /dev/full with "No space left on device", so no disk has to be
    // filled for this.
    full.out = "/dev/full";
    for (const auto &args : commands) {
        const CtlRun run = CtlShell(args, full);
        EXPECT_EQ(run.status, 6) << args[0] << (args.size() > 1 ? " " + args[1] : "");
        EXPECT_EQ(run.err, "velorinctl: cannot write to standard output: No space left on device\n") << args[0];
    }
    // The argument parser's own texts end in a flush of their own, whose
    // error is gone by the end: the line then gives no reason.
    for (const char *option : {"--help", "--version"}) {
        const CtlRun run = CtlShell({option}, full);
        EXPECT_EQ(run.status, 6) << option;
        EXPECT_EQ(run.err.rfind("velorinctl: cannot write to standard output", 0), 0u) << run.err;
        // One line and no more: the failed flush must not be reported a second time.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

// A disk that fills up while a profile is exported over an older one (the
// file size limit fails the writes as a full disk does): the old profile
// stays whole, and no part of the new one is left beside it.
TEST_F(VelorinctlTest, AnExportThatCannotBeWrittenKeepsTheOldProfile)
{
    const std::string id = sim.Plug("px10");
    sim.SetKeys(id, kCustom);
    // A folder of its own, so that the listing further down can show a leftover file and nothing
    // else gets in the way.
    const std::string folder = sim.Folder() + "/profiles";
    ASSERT_EQ(std::system(("mkdir " + Quote(folder)).c_str()), 0);
    const std::string file = folder + "/talk.json";
    ASSERT_EQ(Ctl({"export", file}).status, 0);
    const std::string old = Slurp(file);
    // Makes sure the old profile holds the custom keys. Without it, comparing an empty file with
    // an empty file would pass below.
    ASSERT_NE(old.find("Ctrl+Shift+F5"), std::string::npos);

    // Long combinations make the new profile longer than the 512 bytes the
    // limit lets through, while the error message fits.
    sim.SetKeys(id, "00074607460746074607460746000000");
    Streams diskFull;
    // Going over the limit normally kills a process with SIGXFSZ. The shell ignores the signal and
    // the tool inherits that, so the write fails with "File too large" and the tool gets to clean
    // up and report it.
    diskFull.before = "trap '' XFSZ; ulimit -f 1";
    CtlRun run = CtlShell({"export", file}, diskFull);
    EXPECT_EQ(run.status, 6);
    EXPECT_EQ(run.err, "velorinctl: cannot write " + file + ": File too large\n");
    EXPECT_EQ(Slurp(file), old);
    // ls -A lists names that begin with a dot too, so a hidden temporary file would also show. The
    // whole listing must be the one name.
    EXPECT_EQ(std::system(("test \"$(ls -A " + Quote(folder) + ")\" = talk.json").c_str()), 0)
        << "only the old profile is in its folder";

    run = Ctl({"export", file});
    ASSERT_EQ(run.status, 0) << run.err;
    // The same export without the limit. Its size proves that the limit really cut the earlier one
    // short, and its success that the failure left nothing in the way.
    EXPECT_GT(Slurp(file).size(), 512u);
    EXPECT_NE(Slurp(file).find("Ctrl+Shift+Alt+Print Screen"), std::string::npos);
}

// An import reads no more than a profile can be: /dev/zero, as a file or on
// standard input, is refused at once instead of filling the memory.
TEST_F(VelorinctlTest, AnImportReadsNoMoreThanAProfileCanBe)
{
    const std::string id = sim.Plug("px10");
    sim.SetKeys(id, kCustom);
    // An unbounded read would never end: the time limit makes it a failure.
    Streams bounded;
    // When the time is up, timeout ends the command with status 124, which the check for 6 tells
    // from a proper refusal.
    bounded.prefix = "timeout 20";
    CtlRun run = CtlShell({"import", "/dev/zero"}, bounded);
    EXPECT_EQ(run.status, 6);
    EXPECT_EQ(run.err, "velorinctl: /dev/zero is larger than 64 KiB, which no profile is; nothing was stored\n");
    // The prefix set above stays in force, so the read from standard input is under the time limit
    // too.
    bounded.in = "/dev/zero";
    run = CtlShell({"import", "-"}, bounded);
    EXPECT_EQ(run.status, 6);
    EXPECT_EQ(run.err, "velorinctl: standard input is larger than 64 KiB, which no profile is; nothing was stored\n");
    EXPECT_EQ(sim.Keys(id), kCustom);
}

TEST_F(VelorinctlTest, HelpAndVersion)
{
    const CtlRun version = Ctl({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version is joined to the text by the compiler, so VELORIN_VERSION has to be defined as a
    // string literal for this to build.
    EXPECT_EQ(version.out, "velorinctl " VELORIN_VERSION "\n");
    const CtlRun help = Ctl({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char *command : {"list", "show", "set", "defaults", "export", "import"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    // No command and an unknown one both count as wrong usage, with the same status 2 as a bad
    // option value.
    EXPECT_EQ(Ctl({}).status, 2) << "a command is required";
    EXPECT_EQ(Ctl({"frobnicate"}).status, 2);
}

}  // namespace

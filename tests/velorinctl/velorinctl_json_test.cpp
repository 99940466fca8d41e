// velorinctl --json: every command's document opens with its format and
// version, a failure carries a stable code beside its reason (on standard
// output, with the prose line on standard error as without --json), and a
// profile written by an earlier velorinctl still imports.
#include "velorinctl_fixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using namespace velorinctl_test;

// One row of the failure table: the remotes to plug in, the command to run, and the status, format
// and error code it must end with. The test body is the same for all rows, so a new failure needs
// a row and no code.
struct FailureCase {
    // Becomes the last part of the test's name, so it must be unique among the rows and hold just
    // letters and digits.
    const char *name;
    // Model names for sim.Plug, in this order. The same model may stand twice, which gives two
    // separate remotes.
    std::vector<std::string> plugged;
    // A fault needs at least one entry in `plugged`, because it is set on ids.front().
    const char *fault;  // of the first remote; empty: none
    // An argument that begins with @ names a file in the simulator's folder; the test replaces the
    // @ with that folder's path.
    std::vector<std::string> args;  // --json is added
    int status;
    const char *format;
    const char *code;
};

// Lets googletest print a failing parameter by its name instead of dumping the struct's bytes.
std::ostream &operator<<(std::ostream &os, const FailureCase &c)
{
    return os << c.name;
}

// WithParamInterface rather than TestWithParam, because VelorinctlTest already derives from
// testing::Test and a second Test base would make the class ambiguous.
class JsonFailureTest : public VelorinctlTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(JsonFailureTest, IsOneDocumentWithCodeAndReason)
{
    const FailureCase &c = GetParam();
    std::vector<std::string> ids;
    for (const std::string &model : c.plugged)
        ids.push_back(sim.Plug(model));
    // Rows without a remote have an empty fault, so front() is not reached on an empty list.
    if (c.fault[0] != '\0') sim.SetFault(ids.front(), c.fault);
    // Well-formed JSON of the right format but version 2, with neither model nor keys: it has to
    // be refused as bad-profile, not as an unreadable file.
    std::ofstream(sim.Folder() + "/bad.json") << "{\"format\": \"velorin-keys\", \"version\": 2}";
    // A complete version 1 profile whose codes are the PX-20 factory keys in order. Nothing but
    // its model disagrees with the plugged PX-10, so the refusal must be other-model and not
    // bad-profile.
    std::ofstream(sim.Folder() + "/px20.json")
        << "{\"format\": \"velorin-keys\", \"version\": 1, \"model\": \"PX-20\", \"keys\": ["
           "{\"key\": \"Minus\", \"combination\": \"Page Up\", \"code\": \"004B\"},"
           "{\"key\": \"Play/Pause\", \"combination\": \"Page Down\", \"code\": \"004E\"},"
           "{\"key\": \"Stop\", \"combination\": \"B\", \"code\": \"0005\"},"
           "{\"key\": \"Plus\", \"combination\": \"F5\", \"code\": \"003E\"},"
           "{\"key\": \"Forward\", \"combination\": \"Up Arrow\", \"code\": \"0052\"},"
           "{\"key\": \"Back\", \"combination\": \"Down Arrow\", \"code\": \"0051\"}]}";
    std::vector<std::string> args;
    // "@bad.json" becomes the folder's path followed by "/bad.json", while "show" or "F5+F6"
    // passes through unchanged. The table is built before a simulator exists, so it cannot hold
    // the path itself.
    for (const std::string &arg : c.args)
        args.push_back(arg.rfind("@", 0) == 0 ? sim.Folder() + "/" + arg.substr(1) : arg);
    args.push_back("--json");
    const CtlRun run = Ctl(args);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    // With exceptions off, output that is not JSON gives a discarded value, and the assertion
    // below can show the text the tool printed.
    const auto document = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(document.is_discarded()) << run.out;
    // The format names the command even when its arguments were refused, as the rows BadModel and
    // UnknownOption expect.
    EXPECT_EQ(document["format"], c.format);
    EXPECT_EQ(document["version"], 1);
    EXPECT_EQ(document["error"]["code"], c.code);
    const std::string reason = document["error"]["reason"];
    EXPECT_FALSE(reason.empty());
    // Just the first line of the reason is looked for. For a reason of one line find() gives npos
    // and substr() takes it whole.
    EXPECT_NE(run.err.find("velorinctl: " + reason.substr(0, reason.find('\n'))), std::string::npos)
        << "the same reason in prose: " << run.err;
    // Covers all plugged remotes, including both of ShowOfTwo; with none plugged there is nothing
    // to check.
    for (const std::string &id : ids)
        EXPECT_EQ(Stores(id), 0) << "nothing stored";
}

// Status 2 goes with bad arguments and bad profiles, 3 with no remote or no single one, 5 with a
// failed transfer and 6 with an unreadable file. The code tells apart what shares a status, such
// as no-remote and several-remotes.
INSTANTIATE_TEST_SUITE_P(
    Failures, JsonFailureTest,
    ::testing::Values(
        FailureCase{"ShowWithoutRemote", {}, "", {"show"}, 3, "velorinctl-show", "no-remote"},
        FailureCase{"ShowOfTwo", {"px10", "px10"}, "", {"show"}, 3, "velorinctl-show", "several-remotes"},
        FailureCase{"ShowOfSilent", {"px10"}, "silent", {"show"}, 5, "velorinctl-show", "transfer-failed"},
        FailureCase{"BadModel", {"px10"}, "", {"show", "--model", "px30"}, 2, "velorinctl-show", "usage"},
        FailureCase{"UnknownOption", {"px10"}, "", {"show", "--frobnicate"}, 2, "velorinctl-show", "usage"},
        FailureCase{"SetBadCombination", {"px10"}, "", {"set", "1", "F5+F6"}, 2, "velorinctl-set", "bad-combination"},
        FailureCase{"SetNoSuchKey", {"px10"}, "", {"set", "Stop", "F5"}, 2, "velorinctl-set", "bad-key"},
        FailureCase{"SetOddArguments", {"px10"}, "", {"set", "1", "F5", "2"}, 2, "velorinctl-set", "usage"},
        FailureCase{"SetBadAnswers", {"px10"}, "bad-ack", {"set", "1", "F5"}, 5, "velorinctl-set", "transfer-failed"},
        FailureCase{"DefaultsWithoutRemote", {}, "", {"defaults"}, 3, "velorinctl-defaults", "no-remote"},
        FailureCase{
            "ImportMissingFile", {"px10"}, "", {"import", "@missing.json"}, 6, "velorinctl-import", "file-unreadable"},
        FailureCase{"ImportBadProfile", {"px10"}, "", {"import", "@bad.json"}, 2, "velorinctl-import", "bad-profile"},
        FailureCase{"ImportOtherModel", {"px10"}, "", {"import", "@px20.json"}, 2, "velorinctl-import", "other-model"}),
    [](const auto &info) { return std::string(info.param.name); });

// One command that succeeds on a PX-10 holding its factory keys, and the code key 2 must have in
// the document it prints.
struct SuccessCase {
    const char *name;
    std::vector<std::string> args;  // --json is added
    const char *format;
    const char *keyCode;  // of key 2, after the command
};

std::ostream &operator<<(std::ostream &os, const SuccessCase &c)
{
    return os << c.name;
}

class JsonSuccessTest : public VelorinctlTest, public ::testing::WithParamInterface<SuccessCase> {};

// set, defaults and import print the keys the remote holds afterwards, as show does.
TEST_P(JsonSuccessTest, PrintsTheRemoteAndTheKeysItNowHolds)
{
    const std::string id = sim.Plug("px10");
    // Exported while the remote holds these keys, the profile has 0005 for key 2. The factory keys
    // set again afterwards have 003E there, so an import that changed nothing would be noticed.
    sim.SetKeys(id, "00033E0005012C0800043D0029000000");
    const std::string file = sim.Folder() + "/profile.json";
    ASSERT_EQ(Ctl({"export", file}).status, 0);
    sim.SetKeys(id, kPx10Factory);
    // A copy, because the parameter is const and "@profile" has to be replaced by this test's
    // path.
    std::vector<std::string> args = GetParam().args;
    for (std::string &arg : args)
        if (arg == "@profile") arg = file;
    args.push_back("--json");
    const CtlRun run = Ctl(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto document = nlohmann::json::parse(run.out);
    EXPECT_EQ(document["format"], GetParam().format);
    EXPECT_EQ(document["version"], 1);
    EXPECT_EQ(document["model"], "PX-10");
    EXPECT_EQ(document["path"], PxsimServer::DevicePath(id));
    EXPECT_TRUE(document["location"].is_null()) << "pxsim's path is all there is";
    EXPECT_FALSE(document.contains("error"));
    // Stops here on a wrong count, before the elements are indexed.
    ASSERT_EQ(document["keys"].size(), 6u);
    // The array counts from 0 and the keys from 1: element 1 is key 2, named Forward on a PX-10.
    EXPECT_EQ(document["keys"][1]["key"], "Forward");
    EXPECT_EQ(document["keys"][1]["code"], GetParam().keyCode);
}

// Key 2 starts as 003E, which show and defaults leave in place. Alt+F4 turns it into 043D, and the
// imported profile into 0005.
INSTANTIATE_TEST_SUITE_P(Commands, JsonSuccessTest,
                         ::testing::Values(SuccessCase{"Show", {"show"}, "velorinctl-show", "003E"},
                                           SuccessCase{"Set", {"set", "2", "Alt+F4"}, "velorinctl-set", "043D"},
                                           SuccessCase{"Defaults", {"defaults"}, "velorinctl-defaults", "003E"},
                                           SuccessCase{"Import", {"import", "@profile"}, "velorinctl-import", "0005"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(VelorinctlTest, ADryRunInJsonTellsWhatWouldChangeAndWritesNothing)
{
    const std::string id = sim.Plug("px10");
    const std::string file = sim.Folder() + "/profile.json";
    // Differs from the factory keys in key 1 alone, 033E against 004E, which is why one change is
    // expected below.
    sim.SetKeys(id, "00033E003E0005004B00510052000000");
    ASSERT_EQ(Ctl({"export", file}).status, 0);
    sim.SetKeys(id, kPx10Factory);
    const CtlRun run = Ctl({"import", "--dry-run", "--json", file});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto document = nlohmann::json::parse(run.out);
    EXPECT_EQ(document["format"], "velorinctl-import");
    EXPECT_EQ(document["dry-run"], true);
    EXPECT_EQ(document["changes"], 1);
    // "held" lists what the remote has now and "keys" what an import would leave, so the same
    // index gives the before and after of key 1.
    EXPECT_EQ(document["held"][0]["code"], "004E");
    EXPECT_EQ(document["keys"][0]["code"], "033E");
    EXPECT_EQ(Stores(id), 0);
}

// A profile as the first velorinctl wrote it, byte for byte: the tool's own
// output has changed shape, its profiles have not.
TEST_F(VelorinctlTest, AProfileOfTheFirstVersionStillImports)
{
    const std::string id = sim.Plug("px20");
    const std::string file = sim.Folder() + "/old.json";
    // Spaces and line breaks count here: the file is compared as a whole with a new export at the
    // end.
    std::ofstream(file) << "{\n"
                           "  \"format\": \"velorin-keys\",\n"
                           "  \"version\": 1,\n"
                           "  \"model\": \"PX-20\",\n"
                           "  \"keys\": [\n"
                           "    { \"key\": \"Minus\", \"combination\": \"Ctrl+Shift+F5\", \"code\": \"033E\" },\n"
                           "    { \"key\": \"Play/Pause\", \"combination\": \"B\", \"code\": \"0005\" },\n"
                           "    { \"key\": \"Stop\", \"combination\": \"Ctrl+Space\", \"code\": \"012C\" },\n"
                           "    { \"key\": \"Plus\", \"combination\": \"Windows key\", \"code\": \"0800\" },\n"
                           "    { \"key\": \"Forward\", \"combination\": \"Alt+F4\", \"code\": \"043D\" },\n"
                           "    { \"key\": \"Back\", \"combination\": \"Esc\", \"code\": \"0029\" }\n"
                           "  ]\n"
                           "}\n";
    const CtlRun run = Ctl({"import", file});
    ASSERT_EQ(run.status, 0) << run.err;
    // The six codes follow one another in key order between a leading 00 and a closing 000000:
    // 033E, 0005, 012C, 0800, 043D, 0029.
    EXPECT_EQ(sim.Keys(id), "00033E0005012C0800043D0029000000");
    // And an export today writes that very file again.
    const std::string again = sim.Folder() + "/again.json";
    // The export takes its keys from the remote, so the comparison covers the way from file to
    // remote and back.
    ASSERT_EQ(Ctl({"export", again}).status, 0);
    EXPECT_EQ(Slurp(again), Slurp(file));
}

}  // namespace

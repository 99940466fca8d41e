// velorinctl set, defaults and import with --all: every remote present that
// the command fits, one after the other, each store read back, a line (or a
// JSON entry) per remote, and success only when every fitting remote holds
// the new keys.
#include "velorinctl_fixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>

namespace {

using namespace velorinctl_test;

// Key 2 of a factory block set to Ctrl+F5 (013E).
constexpr const char *kPx10Ctrl5 = "00004E013E0005004B00510052000000";
// Same change on the PX-20's factory block. Past the leading 00 each key takes four hex digits, so
// key 1 is 004B and key 2, from the seventh digit on, is 013E; the other five keys must come out
// as they were.
constexpr const char *kPx20Ctrl5 = "00004B013E0005003E00520051000000";
// Differs from both factory blocks, so a test that starts from it can tell a store that happened
// from one that did not.
constexpr const char *kCustom = "00033E0005012C0800043D0029000000";
// The most remotes of one model one listing holds.
constexpr int kRemotesPerModel = 10;

// Each test gets a fresh object, so both id lists start empty. They are filled by PlugTwenty
// alone; a test that plugs its own remotes keeps the ids itself and gets nothing from Every.
class AllRemotesTest : public VelorinctlTest {
protected:
    // Ten of each model, taking turns: PX-10 first.
    void PlugTwenty()
    {
        // Plugging in turns mixes the models in the simulator's order, so a run that took the
        // first ten for one model would store wrong blocks.
        for (int i = 0; i < kRemotesPerModel; ++i) {
            px10.push_back(sim.Plug("px10"));
            px20.push_back(sim.Plug("px20"));
        }
    }
    std::vector<std::string> Every() const
    {
        // Works on a copy, so px10 itself stays a list of one model. The tests below still search
        // it to tell which model an id belongs to.
        std::vector<std::string> ids = px10;
        ids.insert(ids.end(), px20.begin(), px20.end());
        return ids;
    }
    // The line --all prints for a remote, without its result.
    static std::string Line(const char *model, const std::string &id)
    {
        // Ends in the two spaces that separate the columns, so the caller appends the result
        // directly: "PX-10  pxsim:1/  " and then "stored, verified\n".
        return std::string(model) + "  " + PxsimServer::DevicePath(id) + "  ";
    }

    std::vector<std::string> px10;
    std::vector<std::string> px20;
};

TEST_F(AllRemotesTest, SetStoresOnceOnEveryRemoteOfBothModelsAndReadsEachBack)
{
    PlugTwenty();
    const CtlRun run = Ctl({"set", "2", "Ctrl+F5", "--all"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    for (const std::string &id : Every()) {
        SCOPED_TRACE("remote " + id);
        // The id does not tell the model; being in px10 does. The expected block and the model
        // name in the output line both follow from this.
        const bool isPx10 = std::find(px10.begin(), px10.end(), id) != px10.end();
        EXPECT_EQ(sim.Keys(id), isPx10 ? kPx10Ctrl5 : kPx20Ctrl5);
        EXPECT_EQ(Stores(id), 1) << "stored once";
        const std::vector<std::string> log = sim.Log(id);
        // Stops the test here, because back() on an empty vector is undefined.
        ASSERT_FALSE(log.empty());
        // rfind with position 0 matches at the start alone, so this asks whether the last message
        // begins with these bytes. Being last, the read came after the store.
        EXPECT_EQ(log.back().rfind("00 1B 02", 0), 0u) << "the store is read back";
        EXPECT_NE(run.out.find(Line(isPx10 ? "PX-10" : "PX-20", id) + "stored, verified\n"), std::string::npos)
            << run.out;
    }
    // Ten and ten remotes make 20 lines. The searches above would miss an extra or repeated line;
    // this count does not. The 20 and the 10s in the messages below are written out, so they
    // change along with kRemotesPerModel.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 20) << "a line per remote:\n" << run.out;
    // Compared whole, so a progress line mixed into standard error fails too. Both models reach
    // the limit of ten, hence one notice for each.
    EXPECT_EQ(run.err,
              "velorinctl: 10 PX-10 remotes found, the most one listing holds: any more plugged in are not seen\n"
              "velorinctl: 10 PX-20 remotes found, the most one listing holds: any more plugged in are not seen\n")
        << "no progress when standard error is no terminal";
}

TEST_F(AllRemotesTest, ASilentRemoteIsNamedTheOthersAreStillSetAndTheStatusSaysSo)
{
    PlugTwenty();
    // The fourth of the ten PX-20 remotes, neither first nor last of its model, so that others
    // remain to be set on both sides of the failure.
    const std::string silent = px20[3];
    sim.SetFault(silent, "silent");
    const CtlRun run = Ctl({"set", "2", "Ctrl+F5", "--all", "--json"});
    EXPECT_EQ(run.status, 5) << run.err;
    // With --json the readable summary still goes to standard error, while standard output holds
    // nothing but the document parsed below.
    EXPECT_NE(run.err.find("1 of 20 remotes failed:\n  PX-20 at " + PxsimServer::DevicePath(silent) +
                           ": cannot read the remote's keys: no answer within 3 s"),
              std::string::npos)
        << run.err;
    const auto document = nlohmann::json::parse(run.out);
    EXPECT_EQ(document["format"], "velorinctl-set");
    EXPECT_EQ(document["error"]["code"], "some-remotes-failed");
    ASSERT_EQ(document["remotes"].size(), 20u);
    // Keyed by path, so the checks do not depend on the order of the entries.
    std::map<std::string, std::string> results;
    for (const auto &remote : document["remotes"])
        results[remote["path"]] = remote["result"];
    for (const std::string &id : Every()) {
        SCOPED_TRACE("remote " + id);
        const bool isSilent = id == silent;
        // A path missing from the document yields an empty string from operator[], which is
        // neither "failed" nor "stored", so a left-out entry fails here.
        EXPECT_EQ(results[PxsimServer::DevicePath(id)], isSilent ? "failed" : "stored");
        if (isSilent) continue;
        const bool isPx10 = std::find(px10.begin(), px10.end(), id) != px10.end();
        EXPECT_EQ(sim.Keys(id), isPx10 ? kPx10Ctrl5 : kPx20Ctrl5);
    }
    sim.SetFault(silent, "none");
    EXPECT_EQ(sim.Keys(silent), kPx20Factory) << "the silent remote keeps its keys";
    for (const auto &remote : document["remotes"]) {
        // Each failed entry has its own reason, "transfer-failed", apart from the
        // "some-remotes-failed" of the whole run. In the others keys[1] is key 2, the one that was
        // set.
        if (remote["result"] == "failed") {
            EXPECT_EQ(remote["error"]["code"], "transfer-failed");
        } else {
            EXPECT_EQ(remote["keys"][1]["code"], "013E");
        }
    }
}

TEST_F(AllRemotesTest, AProfileGoesOnlyToRemotesOfItsModelAndTheOthersAreSaidLeftOut)
{
    const std::string a = sim.Plug("px10");
    const std::string b = sim.Plug("px20");
    const std::string c = sim.Plug("px10");
    sim.SetKeys(a, kCustom);
    const std::string file = sim.Folder() + "/talk.json";
    // Three remotes are plugged in, and export works on one, so --device has to name it.
    ASSERT_EQ(Ctl({"export", "--device", PxsimServer::DevicePath(a), file}).status, 0);
    // Back to the factory keys, so that finding kCustom on this remote later proves the import
    // wrote it.
    sim.SetKeys(a, kPx10Factory);

    const CtlRun run = Ctl({"import", "--all", file});
    // A remote left out does not count as a failure as long as another one fits and is stored.
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // The lines go by model, not by plugging order: a and c, the first and third plugged in, come
    // before b, the second.
    EXPECT_EQ(run.out, Line("PX-10", a) + "stored, verified\n" + Line("PX-10", c) + "stored, verified\n" +
                           Line("PX-20", b) + "left out: the profile is for a PX-10, the remote is a PX-20 " +
                           "(--any-model takes its keys in order anyway)\n");
    EXPECT_EQ(sim.Keys(a), kCustom);
    EXPECT_EQ(sim.Keys(c), kCustom);
    EXPECT_EQ(sim.Keys(b), kPx20Factory);
    EXPECT_EQ(Stores(b), 0);

    // With --model, only the remotes of that model are tried at all.
    sim.SetKeys(a, kPx10Factory);
    const CtlRun one = Ctl({"defaults", "--all", "--model", "px20"});
    ASSERT_EQ(one.status, 0) << one.err;
    // The whole output is one line: with --model the PX-10 remotes are not even mentioned as left
    // out, unlike in the import above.
    EXPECT_EQ(one.out, Line("PX-20", b) + "stored, verified\n");
    // The keys put in place with SetKeys do not count as stores, so the one counted is the
    // import's, and defaults added none.
    EXPECT_EQ(Stores(a), 1) << "only the import's store";
}

TEST_F(AllRemotesTest, NoRemoteThatFitsIsAFailureSayingWhy)
{
    // A single id that hides the fixture's list of the same name within this test.
    const std::string px20 = sim.Plug("px20");
    const std::string file = sim.Folder() + "/px10.json";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the tool reads it. The profile is a valid one with six keys, which leaves the model as the
    // one reason to refuse it.
    std::ofstream(file) << "{\"format\": \"velorin-keys\", \"version\": 1, \"model\": \"PX-10\", \"keys\": ["
                           "{\"key\": \"Down\", \"combination\": \"Page Down\", \"code\": \"004E\"},"
                           "{\"key\": \"Forward\", \"combination\": \"F5\", \"code\": \"003E\"},"
                           "{\"key\": \"Back\", \"combination\": \"B\", \"code\": \"0005\"},"
                           "{\"key\": \"Up\", \"combination\": \"Page Up\", \"code\": \"004B\"},"
                           "{\"key\": \"Play\", \"combination\": \"Down Arrow\", \"code\": \"0051\"},"
                           "{\"key\": \"Pause\", \"combination\": \"Up Arrow\", \"code\": \"0052\"}]}";
    CtlRun run = Ctl({"import", "--all", "--json", file});
    // Status 3, the same as for no remote at all. Without --all the same mismatch is a status 2,
    // since there one remote was chosen and the profile is wrong for it.
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(
        run.err.find("no remote fits:\n  PX-20 at " + PxsimServer::DevicePath(px20) + ": the profile is for a PX-10"),
        std::string::npos)
        << run.err;
    const auto document = nlohmann::json::parse(run.out);
    EXPECT_EQ(document["error"]["code"], "no-remote");
    ASSERT_EQ(document["remotes"].size(), 1u) << "the remote left out, and why";
    EXPECT_EQ(document["remotes"][0]["result"], "left-out");
    EXPECT_EQ(document["remotes"][0]["error"]["code"], "other-model");
    EXPECT_EQ(Stores(px20), 0);

    // A key name the plugged model lacks: nothing fits either.
    run = Ctl({"set", "pause", "F6", "--all"});
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("\"pause\" is no key of a PX-20"), std::string::npos) << run.err;

    sim.Unplug(px20);
    run = Ctl({"defaults", "--all"});
    EXPECT_EQ(run.status, 3);
    // With nothing plugged in there is no list of reasons to give, and the message is this one
    // line.
    EXPECT_EQ(run.err, "velorinctl: no remote found\n");
}

TEST_F(AllRemotesTest, DefaultsGivesEachRemoteTheFactoryKeysOfItsModel)
{
    // Plugged in with the PX-20 first, yet the document below lists the PX-10 first: the order is
    // by model.
    const std::string a = sim.Plug("px20");
    const std::string b = sim.Plug("px10");
    sim.SetKeys(a, kCustom);
    sim.SetKeys(b, kCustom);
    const CtlRun run = Ctl({"defaults", "--all", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(sim.Keys(a), kPx20Factory);
    EXPECT_EQ(sim.Keys(b), kPx10Factory);
    const auto document = nlohmann::json::parse(run.out);
    EXPECT_EQ(document["format"], "velorinctl-defaults");
    EXPECT_FALSE(document.contains("error"));
    ASSERT_EQ(document["remotes"].size(), 2u);
    EXPECT_EQ(document["remotes"][0]["model"], "PX-10");
    // Key 1 tells the models apart: Page Down (004E) on a PX-10, Page Up (004B) on a PX-20. One
    // block sent to both would fail one of these two lines.
    EXPECT_EQ(document["remotes"][0]["keys"][0]["combination"], "Page Down");
    EXPECT_EQ(document["remotes"][1]["keys"][0]["combination"], "Page Up");
}

// On a terminal, standard error shows which remote --all is at, and clears
// the line at the end.
TEST_F(AllRemotesTest, ProgressGoesToStandardErrorOnATerminal)
{
    sim.Plug("px10");
    sim.Plug("px20");
    // The order of the redirections matters: standard error is first pointed at the terminal, then
    // standard output moves to the file. The other way round both would end up in the file.
    const std::string command = Quote(VELORINCTL) + " defaults --all 2>&1 >" + Quote(sim.Folder() + "/lines");
    const std::string log = sim.Folder() + "/typescript";
    // script runs the command on a terminal of its own and logs what appears there; -e passes on
    // the command's exit status, so the 0 is the tool's. The command is quoted once more because
    // the outer shell must hand it to script as one argument.
    ASSERT_EQ(std::system(("script -qec " + Quote(command) + " " + Quote(log) + " </dev/null >/dev/null").c_str()), 0);
    const std::string shown = Slurp(log);
    EXPECT_NE(shown.find("[1/2] PX-10 at pxsim:1/"), std::string::npos) << shown;
    EXPECT_NE(shown.find("[2/2] PX-20 at pxsim:2/"), std::string::npos) << shown;
    // The result lines contain no bracket, so a single one in the file would be progress that went
    // astray.
    EXPECT_EQ(Slurp(sim.Folder() + "/lines").find('['), std::string::npos) << "no progress on standard output";
}

TEST_F(AllRemotesTest, AllAndDeviceTogetherAreAUsageError)
{
    const std::string id = sim.Plug("px10");
    // The conflict is found in the arguments, yet --json is still honoured: the error comes as a
    // document in the format of the command that was given.
    const CtlRun run = Ctl({"defaults", "--all", "--device", PxsimServer::DevicePath(id), "--json"});
    EXPECT_EQ(run.status, 2);
    const auto document = nlohmann::json::parse(run.out);
    EXPECT_EQ(document["format"], "velorinctl-defaults");
    EXPECT_EQ(document["error"]["code"], "usage");
    EXPECT_EQ(Stores(id), 0);
}

}  // namespace

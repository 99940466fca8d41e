/*
 * Carries out the tool's commands: listing remotes, and showing, setting, resetting, exporting and
 * importing their keys. Listing and exporting use the session directly; the others fill a
 * RemoteCommand and hand it to RunOnRemotes. Its work callback acts on an open remote and returns
 * a RemoteOutcome, and its optional misfit callback says why a model does not suit. Arguments and
 * profile files are checked before that call, so bad input is refused without a remote. The
 * callbacks capture local variables by reference and must not outlive the command that made them.
 */
#include "commands.h"

#include "combination_parser.h"
#include "exit_codes.h"
#include "file_replace.h"
#include "json_output.h"
#include "path_text.h"
#include "profile.h"
#include "profile_file.h"
#include "remote_keys.h"
#include "remote_location.h"
#include "remote_run.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <istream>
#include <system_error>
#include <variant>

namespace velorinctl {

using profiles::ExportProfile;
using profiles::FindRemoteKey;
using profiles::ImportProfile;
using profiles::Profile;
using profiles::ProfileImport;
using profiles::RemoteKeyNames;

namespace {

// The slot counts from 0 and is not checked here; callers pass one that ResolveSlots has accepted.
std::string KeyName(Model model, int slot)
{
    return std::string(RemoteKeyNames(model)[static_cast<std::size_t>(slot)]);
}

// The block with the keys at `slots` replaced by `codes`.
KeyDataBlock WithKeys(const KeyDataBlock &block, const std::vector<int> &slots, const std::vector<KeyCode> &codes)
{
    // Only the key codes are carried over from the decoded block; the rest is built anew from
    // them. Keys at slots not named keep their codes.
    const auto decoded = DecodeKeyDataBlock(block.data());
    std::array<KeyCode, kKeyCount> keys{};
    for (int slot = 0; slot < kKeyCount; ++slot)
        keys[static_cast<std::size_t>(slot)] = decoded[static_cast<std::size_t>(slot)].keyCode;
    // The two lists run in parallel, so codes needs at least as many entries as slots. Slots {1}
    // with one code changes the second key only.
    for (std::size_t i = 0; i < slots.size(); ++i)
        keys[static_cast<std::size_t>(slots[i])] = codes[i];
    return BuildKeyDataBlock(keys);
}

// The slots that SLOT arguments (1 to 6, or key names) give on a remote of
// this model, or why they give none.
std::variant<std::vector<int>, CommandFailure> ResolveSlots(Model model, const std::vector<std::string> &slotTexts)
{
    // Slots come out counted from 0, in argument order, which keeps them paired with the caller's
    // key codes.
    std::vector<int> slots;
    for (const std::string &slotText : slotTexts) {
        std::optional<int> slot;
        // A single digit in range is a position: "2" gives slot 1. Anything else, such as "0" or
        // "12", is looked up as a key name of the model.
        if (slotText.size() == 1 && slotText[0] >= '1' && slotText[0] <= '0' + kKeyCount)
            slot = slotText[0] - '1';
        else
            slot = FindRemoteKey(model, slotText);
        if (!slot) {
            std::string reason = "\"" + slotText + "\" is no key of a " + ModelName(model) + ": give 1 to 6 or one of";
            for (std::string_view name : RemoteKeyNames(model))
                reason += " " + std::string(name);
            return CommandFailure(FailureCode::BadKey, reason);
        }
        // Compared after resolving, so a number and a name that mean the same key count as a
        // repeat. Otherwise the later combination would silently win.
        for (int earlier : slots) {
            if (earlier == *slot)
                return CommandFailure(FailureCode::BadKey, "key " + std::to_string(*slot + 1) + " (" +
                                                               KeyName(model, *slot) + ") is given twice");
        }
        slots.push_back(*slot);
    }
    return slots;
}

// Stores the block and reads it back.
RemoteOutcome StoreVerified(RemoteSession &session, const KeyDataBlock &block)
{
    std::string error;
    if (!session.WriteVerified(block, error)) return RemoteOutcome::Failed(TransferFailure(session, error));
    return RemoteOutcome::Holds(block);
}

RemoteOutcome ReadKeys(RemoteSession &session)
{
    KeyDataBlock block{};
    std::string error;
    if (!session.Read(block, error)) return RemoteOutcome::Failed(TransferFailure(session, error));
    return RemoteOutcome::Holds(block);
}

// A profile's input, read whole by the library's bounded reader; too large
// an input is refused before the remote is touched.
bool ReadAtMostLimit(std::istream &in, const std::string &name, std::string &text, std::string &error)
{
    // The text is usable only when this returns true. Just the too-large fault gets the added
    // assurance that nothing was stored.
    const profiles::ProfileReadFault fault = profiles::ReadBoundedProfile(in, name, text, error);
    if (fault == profiles::ProfileReadFault::TooLarge) error += "; nothing was stored";
    return fault == profiles::ProfileReadFault::None;
}

bool ReadFile(const std::string &file, std::string &text, std::string &error)
{
    if (file == "-") return ReadAtMostLimit(std::cin, "standard input", text, error);
    // Cleared so that the message below cannot report an error left by an earlier call.
    errno = 0;
    // The name is UTF-8; on Windows the path opens it by its UTF-16 name,
    // where a std::string would be taken in the ANSI code page.
    std::ifstream in(profiles::PathFromText(file), std::ios::binary);
    if (!in) {
        error = "cannot read " + file + ": " + std::generic_category().message(errno);
        return false;
    }
    return ReadAtMostLimit(in, file, text, error);
}

}  // namespace

int ListCommand(RemoteSession &session, Output io)
{
    const std::vector<FoundRemote> remotes = session.List();
    if (io.json) {
        Json list = Json::array();
        for (const FoundRemote &remote : remotes) {
            const std::string location = RemoteLocation(remote.path);
            // An unknown location becomes JSON null rather than an empty string, and "reason" is
            // present only for a remote that cannot be opened.
            Json entry = {{"model", ModelName(remote.model)},
                          {"path", remote.path},
                          {"location", location.empty() ? Json() : Json(location)},
                          {"openable", remote.openable}};
            if (!remote.openable) entry["reason"] = remote.whyNot.Describe();
            list.push_back(std::move(entry));
        }
        Json document = Envelope("list");
        document["remotes"] = std::move(list);
        io.out << JsonText(document) << "\n";
        // Notes go to the error stream, so that the output stream holds one JSON document and
        // nothing else.
        if (const std::string note = FullListingNote(remotes); !note.empty()) io.err << note;
        return kExitSuccess;
    }
    if (remotes.empty()) io.out << "no remote found\n";
    // Remembers a refusal for lack of access, so the hint is printed once after the list, however
    // many remotes were refused. Finding none, or none that opens, still counts as success.
    bool denied = false;
    for (const FoundRemote &remote : remotes) {
        const std::string location = RemoteLocation(remote.path);
        io.out << ModelName(remote.model) << "  " << remote.path << "  " << (location.empty() ? "" : location + "  ")
               << (remote.openable ? "ready" : "cannot be opened: " + remote.whyNot.Describe()) << "\n";
        denied = denied || IsAccessDenied(remote.whyNot);
    }
    if (denied) io.err << "velorinctl: " << AccessHint() << "\n";
    if (const std::string note = FullListingNote(remotes); !note.empty()) io.err << note;
    return kExitSuccess;
}

int ShowCommand(RemoteSession &session, const RemoteChoice &choice, Output io)
{
    RemoteCommand show{"show"};
    show.work = ReadKeys;
    return RunOnRemotes(session, choice, show, io);
}

int SetCommand(RemoteSession &session, const RemoteChoice &choice, const std::vector<std::string> &pairs, Output io)
{
    // An empty list is tested on its own because zero is even and would pass as complete pairs.
    if (pairs.empty() || pairs.size() % 2 != 0)
        return PrintFailure(
            "set", {FailureCode::Usage, "set takes pairs of SLOT COMBINATION, such as: set 2 Ctrl+Shift+F5"}, io);
    // The combinations first: a bad one needs no remote to be refused.
    std::vector<std::string> slotTexts;
    std::vector<KeyCode> codes;
    // Combinations stand at odd indexes, each after its slot: in {"2", "Ctrl+Shift+F5"}, index 1
    // is parsed and index 0 kept as slot text. The slots cannot be resolved yet, as the model is
    // still unknown.
    for (std::size_t i = 1; i < pairs.size(); i += 2) {
        const CombinationParse parse = ParseCombination(pairs[i]);
        if (!parse.keyCode)
            return PrintFailure("set", {FailureCode::BadCombination, pairs[i - 1] + ": " + parse.error}, io);
        slotTexts.push_back(pairs[i - 1]);
        codes.push_back(*parse.keyCode);
    }
    RemoteCommand set{"set"};
    // Key names differ between the models: a remote fits when its model has them all.
    set.misfit = [&](Model model) -> std::optional<CommandFailure> {
        auto slots = ResolveSlots(model, slotTexts);
        if (auto *failure = std::get_if<CommandFailure>(&slots)) return *failure;
        return std::nullopt;
    };
    set.work = [&](RemoteSession &remote) {
        // Resolved again for the model that is open. The get throws if resolving fails, so this
        // work relies on misfit having accepted the same model first.
        const std::vector<int> slots = std::get<std::vector<int>>(ResolveSlots(remote.OpenModel(), slotTexts));
        // Read, change, store and read back in one turn on the remote:
        // another program's store in between would be lost.
        KeyDataBlock block{};
        std::string error;
        // Works on the keys handed in during the update, not on a copy read earlier, so keys
        // outside the named slots stay as the remote has them.
        const auto change = [&](KeyDataBlock &keys) { keys = WithKeys(keys, slots, codes); };
        if (!remote.Update(block, change, error)) return RemoteOutcome::Failed(TransferFailure(remote, error));
        return RemoteOutcome::Holds(block);
    };
    return RunOnRemotes(session, choice, set, io);
}

int DefaultsCommand(RemoteSession &session, const RemoteChoice &choice, Output io)
{
    RemoteCommand defaults{"defaults"};
    defaults.work = [](RemoteSession &remote) {
        // The default block is picked per remote from its open model, so one run can serve both
        // models.
        return StoreVerified(remote, DefaultKeyDataBlock(remote.OpenModel()));
    };
    return RunOnRemotes(session, choice, defaults, io);
}

int ExportCommand(RemoteSession &session, const RemoteChoice &choice, const std::string &file, Output io)
{
    std::string error;
    // Opens the chosen remote itself instead of using RunOnRemotes, since the result is one
    // profile. The keys are read before any file is touched, so a failed read leaves an existing
    // profile as it was.
    const RemoteSession::OpenResult opened = session.Open(choice, error);
    if (opened != RemoteSession::OpenResult::Opened) return PrintFailure("export", OpenFailure(opened, error), io);
    const RemoteOutcome read = ReadKeys(session);
    if (read.failure) return PrintFailure("export", *read.failure, io);
    const std::string text = ExportProfile({session.OpenModel(), read.keys});
    // The bare profile text goes out with no envelope, even when JSON output was asked for, so it
    // can be piped straight into an import.
    if (file == "-") {
        io.out << text;
        return kExitSuccess;
    }
    // Written beside the old profile and renamed over it once whole and on
    // the disk: a full disk or a crash leaves the old profile, never a part.
    file_replace::Options options;
    options.pathIsUtf8 = true;  // as the command line gives every name
    if (!file_replace::ReplaceFileAtomically(file, text, error, options))
        return PrintFailure("export", {FailureCode::FileUnwritable, "cannot write " + error}, io);
    return kExitSuccess;
}

int ImportCommand(RemoteSession &session, const RemoteChoice &choice, const std::string &file, bool dryRun,
                  bool anyModel, Output io)
{
    std::string text;
    std::string error;
    if (!ReadFile(file, text, error)) return PrintFailure("import", {FailureCode::FileUnreadable, error}, io);
    // The whole profile must parse before StoreProfile is called; a damaged one never reaches a
    // remote.
    const ProfileImport imported = ImportProfile(text);
    if (!imported.profile)
        return PrintFailure(
            "import", {FailureCode::BadProfile, (file == "-" ? "the profile" : file) + ": " + imported.error}, io);
    // The two flags are given by position and are both bool, so swapping them would compile and
    // turn a dry run into a real store.
    return StoreProfile(session, choice, *imported.profile, {dryRun, anyModel}, io);
}

int StoreProfile(RemoteSession &session, const RemoteChoice &choice, const Profile &profile, StoreOptions options,
                 Output io)
{
    const auto forModel = [&](Model model) -> ProfileForModel {
        // Hands out a pointer to the caller's profile, which must stay alive until StoreProfiles
        // returns. With anyModel the block is stored as it is, without translating keys between
        // the models.
        if (profile.model == model || options.anyModel) return &profile;
        return CommandFailure(FailureCode::OtherModel, "the profile is for a " + std::string(ModelName(profile.model)) +
                                                           ", the remote is a " + ModelName(model) +
                                                           " (--any-model takes its keys in order anyway)");
    };
    return StoreProfiles(session, choice, forModel, options, io);
}

// Takes a function rather than one profile so that remotes of different models can each get their
// own. It may be called more than once for a model, in misfit and again in work, and must answer
// the same each time.
int StoreProfiles(RemoteSession &session, const RemoteChoice &choice,
                  const std::function<ProfileForModel(Model)> &profileFor, StoreOptions options, Output io)
{
    RemoteCommand store{options.command};
    store.misfit = [&](Model model) -> std::optional<CommandFailure> {
        ProfileForModel profile = profileFor(model);
        if (auto *failure = std::get_if<CommandFailure>(&profile)) return std::move(*failure);
        return std::nullopt;
    };
    store.work = [&](RemoteSession &remote) {
        // Throws if the function gives a failure here, so misfit must have passed this model
        // before. The pointer must be valid and not null.
        const Profile &profile = *std::get<const Profile *>(profileFor(remote.OpenModel()));
        if (!options.dryRun) return StoreVerified(remote, profile.block);
        // A dry run still reads the remote, so it can fail like any transfer, but it stores
        // nothing.
        RemoteOutcome outcome = ReadKeys(remote);
        if (outcome.failure) return outcome;
        // The keys just read move to held before keys is overwritten with the profile's block. The
        // outcome then has both what the remote holds now and what a real store would put there;
        // swapping these two lines would lose the former.
        outcome.held = outcome.keys;
        outcome.keys = profile.block;
        return outcome;
    };
    return RunOnRemotes(session, choice, store, io);
}

}  // namespace velorinctl

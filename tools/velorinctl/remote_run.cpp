/*
 * Runs a command on the chosen remote or on all that are present, and reports the results as text
 * or JSON. Either way the model is put to misfit first, then work runs on the open session and
 * hands back a RemoteOutcome, which the printing helpers turn into lines or fields. The single run
 * returns at its first failure, while the run over all collects every outcome before it prints and
 * then sums them up in one exit status. Results and JSON documents go to io.out, progress and
 * failure lines to io.err, so the output can be parsed alone.
 */
#include "remote_run.h"

#include "exit_codes.h"
#include "hex_text.h"
#include "json_output.h"
#include "remote_keys.h"
#include "remote_location.h"

#include <algorithm>
#include <iomanip>
#include <ostream>

namespace velorinctl {

using profiles::RemoteKeyNames;

namespace {

std::string KeyName(Model model, int slot)
{
    return std::string(RemoteKeyNames(model)[static_cast<std::size_t>(slot)]);
}

// The slots whose KeyCode differs between the two blocks.
std::vector<int> ChangedSlots(const KeyDataBlock &from, const KeyDataBlock &to)
{
    const auto before = DecodeKeyDataBlock(from.data());
    const auto after = DecodeKeyDataBlock(to.data());
    std::vector<int> slots;
    for (int slot = 0; slot < kKeyCount; ++slot) {
        // Only the key codes count; labels are not compared.
        if (!(before[static_cast<std::size_t>(slot)].keyCode == after[static_cast<std::size_t>(slot)].keyCode))
            slots.push_back(slot);
    }
    return slots;
}

// Keeps a reason of several lines to one row of a list. Without a newline find gives npos, and
// substr then returns the whole text.
std::string FirstLine(const std::string &text)
{
    return text.substr(0, text.find('\n'));
}

// "PX-10  /dev/hidraw3[...]  usb 1-2": what the remote's lines start with.
std::string RemoteColumns(Model model, const std::string &path)
{
    const std::string location = RemoteLocation(path);
    return std::string(ModelName(model)) + "  " + path + (location.empty() ? "" : "  " + location);
}

Json RemoteJson(Model model, const std::string &path)
{
    const std::string location = RemoteLocation(path);
    // An unknown location is written as null rather than left out, so a reader finds the same
    // three fields for each remote.
    return Json{{"model", ModelName(model)}, {"path", path}, {"location", location.empty() ? Json() : Json(location)}};
}

void PrintKeysText(Model model, const std::string &path, const KeyDataBlock &block, std::ostream &out)
{
    out << ModelName(model) << " at " << path << "\n";
    PrintKeyLines(model, block, out);
}

}  // namespace

void PrintKeyLines(Model model, const KeyDataBlock &block, std::ostream &out)
{
    const auto keys = DecodeKeyDataBlock(block.data());
    for (int slot = 0; slot < kKeyCount; ++slot) {
        const DecodedKey &key = keys[static_cast<std::size_t>(slot)];
        // setw holds for the next item only, so the name is padded to 11 columns and the
        // combination to 24. Longer text is not cut; it pushes the code to the right.
        out << "  " << slot + 1 << "  " << std::left << std::setw(11) << KeyName(model, slot) << std::setw(24)
            << (key.label.empty() ? "(none)" : key.label) << KeyCodeHex(key.keyCode) << "\n";
    }
}

namespace {

// Prints nothing when the blocks hold the same codes; DryRunSummary has the words for that case.
void PrintChangesText(Model model, const KeyDataBlock &held, const KeyDataBlock &wanted, std::ostream &out)
{
    const auto from = DecodeKeyDataBlock(held.data());
    const auto to = DecodeKeyDataBlock(wanted.data());
    for (int slot : ChangedSlots(held, wanted)) {
        const DecodedKey &a = from[static_cast<std::size_t>(slot)];
        const DecodedKey &b = to[static_cast<std::size_t>(slot)];
        out << "  " << slot + 1 << "  " << KeyName(model, slot) << ": " << a.label << " (" << KeyCodeHex(a.keyCode)
            << ") -> " << b.label << " (" << KeyCodeHex(b.keyCode) << ")\n";
    }
}

std::string DryRunSummary(const KeyDataBlock &held, const KeyDataBlock &wanted)
{
    const std::size_t changes = ChangedSlots(held, wanted).size();
    return changes == 0 ? "no change: the remote holds these keys already"
                        : std::to_string(changes) + " key(s) would change; nothing was written";
}

// The fields of a remote whose work is done: its keys, and on a dry run what
// it holds and how many keys would change.
void AddOutcome(Json &entry, Model model, const RemoteOutcome &outcome)
{
    if (outcome.held) {
        entry["dry-run"] = true;
        entry["changes"] = ChangedSlots(*outcome.held, outcome.keys).size();
        entry["held"] = KeysJson(model, *outcome.held);
    }
    entry["keys"] = KeysJson(model, outcome.keys);
}

// The model is known only once the session is open, so misfit is asked after the open, yet before
// work, which never starts on a remote the command does not fit. Each failure leaves through
// PrintFailure, which supplies the status.
int RunOnChosen(RemoteSession &session, const RemoteChoice &choice, const RemoteCommand &command, Output io)
{
    std::string error;
    const RemoteSession::OpenResult opened = session.Open(choice, error);
    if (opened != RemoteSession::OpenResult::Opened) return PrintFailure(command.name, OpenFailure(opened, error), io);
    const Model model = session.OpenModel();
    if (std::optional<CommandFailure> misfit = command.misfit(model)) return PrintFailure(command.name, *misfit, io);
    const RemoteOutcome outcome = command.work(session);
    if (outcome.failure) return PrintFailure(command.name, *outcome.failure, io);
    if (io.json) {
        Json document = Envelope(command.name);
        // Merges the remote's fields into the top level of the document; the run over all puts
        // them in an entry of "remotes" instead.
        document.update(RemoteJson(model, session.OpenPath()));
        AddOutcome(document, model, outcome);
        io.out << JsonText(document) << "\n";
    } else if (outcome.held) {
        PrintChangesText(model, *outcome.held, outcome.keys, io.out);
        io.out << DryRunSummary(*outcome.held, outcome.keys) << "\n";
    } else {
        PrintKeysText(model, session.OpenPath(), outcome.keys, io.out);
    }
    return kExitSuccess;
}

// "[3/20] PX-10 at pxsim:3/" over the previous progress line, on a terminal.
class Progress {
public:
    Progress(Output io, std::size_t total) : m_io(io), m_total(total) {}
    ~Progress()
    {
        // The width is still 0 when progress is off or no step was shown, and then nothing is
        // written.
        if (m_width > 0) Show("");
    }
    void Step(std::size_t done, const FoundRemote &remote)
    {
        // done counts the remotes already dealt with, so 2 of 20 shows as "[3/20]".
        Show("[" + std::to_string(done + 1) + "/" + std::to_string(m_total) + "] " + ModelName(remote.model) + " at " +
             remote.path);
    }

private:
    void Show(const std::string &line)
    {
        if (!m_io.progress) return;
        // Spaces over what is left of the longer line before.
        const std::size_t pad = m_width > line.size() ? m_width - line.size() : 0;
        // A line of 25 bytes after one of 30 gets 5 spaces, which wipe the old tail.
        m_io.err << "\r" << line << std::string(pad, ' ');
        // When the line is being cleared, the blanks leave the cursor behind them; the second
        // return puts it back at the start for whatever is printed next.
        if (line.empty() && pad > 0) m_io.err << "\r";
        m_io.err << std::flush;
        m_width = line.size();
    }
    Output m_io;
    std::size_t m_total;
    std::size_t m_width = 0;
};

// One remote of a run over all. A remote the command does not fit has leftOut set and also carries
// a failure, for its reason. Code that sorts the results must therefore test leftOut before
// outcome.failure, or it would count such a remote as failed.
struct AllRemote {
    FoundRemote remote;
    RemoteOutcome outcome;
    bool leftOut = false;
};

std::string ResultText(const AllRemote &done)
{
    if (done.leftOut) return "left out: " + FirstLine(done.outcome.failure->reason);
    if (done.outcome.failure) return "failed: " + FirstLine(done.outcome.failure->reason);
    if (done.outcome.held) return DryRunSummary(*done.outcome.held, done.outcome.keys);
    return "stored, verified";
}

// Makes its tests in the same order as ResultText, so that the JSON and the text put a remote in
// the same class.
const char *ResultName(const AllRemote &done)
{
    if (done.leftOut) return "left-out";
    if (done.outcome.failure) return "failed";
    return done.outcome.held ? "dry-run" : "stored";
}

// Why none of the remotes present fits, or there is none; nothing when one fits.
std::optional<CommandFailure> NoneFits(const std::vector<AllRemote> &done, const RemoteChoice &choice)
{
    for (const AllRemote &remote : done) {
        // One that fits is enough, even if its open or its work failed; SomeFailed reports that.
        if (!remote.leftOut) return std::nullopt;
    }
    // An empty list passes the loop above as well, and gets a message of its own because there are
    // no reasons to list.
    if (done.empty())
        return CommandFailure(FailureCode::NoRemote, choice.model
                                                         ? "no " + std::string(ModelName(*choice.model)) + " found"
                                                         : std::string("no remote found"));
    std::string reason = "no remote fits:";
    for (const AllRemote &remote : done)
        reason += "\n  " + std::string(ModelName(remote.remote.model)) + " at " + remote.remote.path + ": " +
                  FirstLine(remote.outcome.failure->reason);
    return CommandFailure(FailureCode::NoRemote, reason);
}

// The failure of the whole run when some remotes failed: their status when
// they share one, else that of a failed transfer.
std::optional<CommandFailure> SomeFailed(const std::vector<AllRemote> &done)
{
    // Points into done, which must not change while these pointers are in use.
    std::vector<const AllRemote *> failed;
    std::size_t fitting = 0;
    for (const AllRemote &remote : done) {
        if (remote.leftOut) continue;
        ++fitting;
        if (remote.outcome.failure) failed.push_back(&remote);
    }
    if (failed.empty()) return std::nullopt;
    // Remotes left out are in neither number: with 5 listed, 1 left out and 2 failed, the text is
    // "2 of 4 remotes failed:".
    CommandFailure failure(FailureCode::SomeRemotesFailed,
                           std::to_string(failed.size()) + " of " + std::to_string(fitting) + " remotes failed:");
    failure.status = failed.front()->outcome.failure->status;
    for (const AllRemote *remote : failed) {
        failure.reason += "\n  " + std::string(ModelName(remote->remote.model)) + " at " + remote->remote.path + ": " +
                          FirstLine(remote->outcome.failure->reason);
        // Starting from the first failure's status, one that differs switches the result to
        // kExitTransfer. It stays there, since any later difference only sets the same value
        // again.
        if (remote->outcome.failure->status != failure.status) failure.status = kExitTransfer;
    }
    return failure;
}

// Deals with the remotes one after the other, and a failure on one does not stop the rest.
// Reporting waits until all are done.
int RunOnAll(RemoteSession &session, const RemoteChoice &choice, const RemoteCommand &command, Output io)
{
    std::vector<AllRemote> done;
    std::vector<FoundRemote> present = session.Present();
    if (const std::string note = FullListingNote(present); !note.empty()) io.err << note;
    for (FoundRemote &remote : present) {
        // A remote of a model that was not asked for is dropped here and shows up in no result,
        // unlike one that misfit turns down, which is listed as left out.
        if (!choice.model || remote.model == *choice.model) done.push_back({std::move(remote), {}, false});
    }
    {
        // The enclosing braces end Progress before the results are printed, so its destructor has
        // cleared the progress line by then.
        Progress progress(io, done.size());
        for (std::size_t i = 0; i < done.size(); ++i) {
            AllRemote &item = done[i];
            progress.Step(i, item.remote);
            // The listing already gives the model, so a remote the command does not fit is never
            // opened.
            if (std::optional<CommandFailure> misfit = command.misfit(item.remote.model)) {
                item.outcome = RemoteOutcome::Failed(std::move(*misfit));
                item.leftOut = true;
                continue;
            }
            std::string error;
            const RemoteSession::OpenResult opened = session.OpenFound(item.remote, error);
            item.outcome = opened == RemoteSession::OpenResult::Opened
                               ? command.work(session)
                               : RemoteOutcome::Failed(OpenFailure(opened, error));
        }
    }
    // None fits (nothing was tried), or some of those that fit failed.
    const std::optional<CommandFailure> none = NoneFits(done, choice);
    // NoneFits has to win: SomeFailed skips remotes that were left out, so with nothing but those,
    // or with no remote at all, it would find no failure and the run would end as a success.
    const std::optional<CommandFailure> failed = none ? none : SomeFailed(done);
    if (io.json) {
        Json document = Envelope(command.name);
        Json remotes = Json::array();
        for (const AllRemote &item : done) {
            Json entry = RemoteJson(item.remote.model, item.remote.path);
            entry["result"] = ResultName(item);
            if (item.outcome.failure)
                entry["error"] = ErrorJson(*item.outcome.failure);
            else
                AddOutcome(entry, item.remote.model, item.outcome);
            remotes.push_back(std::move(entry));
        }
        document["remotes"] = std::move(remotes);
        // The error of the whole run stands beside the errors of single remotes. The document is
        // printed even when no remote fits, with whatever entries there are.
        if (failed) document["error"] = ErrorJson(*failed);
        io.out << JsonText(document) << "\n";
    } else if (!none) {
        // Not reached when no remote fits, because the reason printed below already names each one
        // that was left out.
        for (const AllRemote &item : done) {
            io.out << RemoteColumns(item.remote.model, item.remote.path) << "  " << ResultText(item) << "\n";
            if (item.outcome.held && !item.outcome.failure)
                PrintChangesText(item.remote.model, *item.outcome.held, item.outcome.keys, io.out);
        }
    }
    if (!failed) return kExitSuccess;
    io.err << "velorinctl: " << failed->reason << "\n";
    // The way to get access, once, however many remotes were refused.
    if (std::any_of(done.begin(), done.end(), [](const AllRemote &item) {
            // Looks at each remote's own code, since the combined failure is made with
            // SomeRemotesFailed and no longer tells which causes it covers.
            return !item.leftOut && item.outcome.failure && item.outcome.failure->code == FailureCode::AccessDenied;
        }))
        io.err << "velorinctl: " << AccessHint() << "\n";
    return failed->status;
}

}  // namespace

void PrintJsonFailure(std::string_view command, const CommandFailure &failure, std::ostream &out)
{
    Json document = Envelope(command);
    document["error"] = ErrorJson(failure);
    out << JsonText(document) << "\n";
}

int PrintFailure(std::string_view command, const CommandFailure &failure, Output io)
{
    io.err << "velorinctl: " << failure.reason << "\n";
    if (io.json) PrintJsonFailure(command, failure, io.out);
    return failure.status;
}

CommandFailure OpenFailure(RemoteSession::OpenResult result, const std::string &error)
{
    switch (result) {
    case RemoteSession::OpenResult::NoRemote:
        return {FailureCode::NoRemote, error};
    case RemoteSession::OpenResult::Ambiguous:
        return {FailureCode::SeveralRemotes, error};
    case RemoteSession::OpenResult::AccessDenied:
        return {FailureCode::AccessDenied, error};
    // Both calls above come only after a result other than Opened. It is listed with Failed so
    // that the switch needs no default, which lets a compiler warn when a new result has no case.
    case RemoteSession::OpenResult::Opened:
    case RemoteSession::OpenResult::Failed:
        break;
    }
    return {FailureCode::OpenFailed, error};
}

CommandFailure TransferFailure(const RemoteSession &session, const std::string &error)
{
    // The cause comes from the session's own state, not from the error text. Busy is asked first
    // and so wins if both answers are yes.
    if (session.FailedAsBusy()) return {FailureCode::Busy, error};
    if (session.FailedAsOtherKeys()) return {FailureCode::KeysDiffer, error};
    return {FailureCode::TransferFailed, error};
}

int RunOnRemotes(RemoteSession &session, const RemoteChoice &choice, const RemoteCommand &command, Output io)
{
    // With choice.all, choice serves only as a model filter; otherwise session.Open gets the whole
    // of it to find the one remote.
    return choice.all ? RunOnAll(session, choice, command, io) : RunOnChosen(session, choice, command, io);
}

}  // namespace velorinctl

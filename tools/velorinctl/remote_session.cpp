/*
 * Lists the remotes the library sees, opens one of them and moves its key block in either
 * direction. Every search goes through Find, which closes the open device first; Open narrows its
 * result to one entry and hands that to OpenFound, so a remote is open for transfers only after
 * OpenFound succeeded. Update takes a hold, reads, lets the caller change the block and ends in
 * WriteVerified. The transfers share one library object, whose last failure supplies both the
 * error texts and the busy flag, so each failure must be picked up before a later call can replace
 * it.
 */
#include "remote_session.h"

#include "backends.h"
#include "hex_text.h"
#include "remote_keys.h"

#include <algorithm>

namespace velorinctl {

namespace {

// The library on the bus DOVRANE_SIM chooses, logging as DOVRANE_LOG asks.
std::unique_ptr<dovrane::Library> LibraryFromEnvironment()
{
    // One log object goes to the bus and to the library, so both write by the same settings.
    const dovrane::Log log = dovrane::Log::FromEnvironment();
    return std::make_unique<dovrane::Library>(dovrane::CreateDefaultBus(log), log);
}

}  // namespace

// m_library binds to what m_own points at, which works because m_own is declared first in the
// class and so is initialised first. Swapping the two members would bind the reference through an
// empty pointer.
RemoteSession::RemoteSession() : m_own(LibraryFromEnvironment()), m_library(*m_own)
{}

// m_own stays empty here, so the caller's library has to outlive the session.
RemoteSession::RemoteSession(dovrane::Library &library) : m_library(library)
{}

std::vector<FoundRemote> RemoteSession::List()
{
    return Find(true);
}

std::vector<FoundRemote> RemoteSession::Find(bool tryOpening)
{
    std::vector<FoundRemote> found;
    // Looking for remotes ends an open one: after List, Present or Open, transfers need a new
    // successful open.
    m_library.CloseDevice();
    for (Model model : kModels) {
        const int32_t number = ModelNumber(model);
        const int count = m_library.EnumDevice(number);
        for (int index = 0; index < count; ++index) {
            // The index counts within this model's list, not over all remotes found, and OpenFound
            // later uses it together with the path.
            FoundRemote remote{model, m_library.Listed(number)[static_cast<std::size_t>(index)], index, false, {}};
            if (tryOpening) {
                remote.openable = m_library.OpenDevice(number, index) != 0;
                // Taken before the close below, so that it is the failure of this very open.
                if (!remote.openable) remote.whyNot = m_library.LastFailure();
                m_library.CloseDevice();
            }
            found.push_back(std::move(remote));
        }
    }
    return found;
}

RemoteSession::OpenResult RemoteSession::Open(const RemoteChoice &choice, std::string &error)
{
    // Only the chosen remote is opened: trying every one first, as list
    // does, would cost a connection each and tell nothing the open does not.
    const std::vector<FoundRemote> remotes = Find(false);
    // Points into `remotes`, which must stay unchanged while these pointers are used.
    std::vector<const FoundRemote *> matching;
    for (const FoundRemote &remote : remotes) {
        // Device and model both have to match when both are given. With two PX-10 and one PX-20
        // present, asking for px20 leaves one entry, which is opened, while px10 leaves two and
        // ends as Ambiguous.
        if (!choice.device.empty() && remote.path != choice.device) continue;
        if (choice.model && remote.model != *choice.model) continue;
        matching.push_back(&remote);
    }
    if (matching.empty()) {
        if (!choice.device.empty())
            error = "no remote at " + choice.device;
        else if (choice.model)
            error = "no " + std::string(ModelName(*choice.model)) + " found";
        else
            error = "no remote found";
        // The text lists all remotes found, not the matching ones, which are none here.
        if (!remotes.empty()) error += "; found:\n" + DescribeRemotes(remotes);
        return OpenResult::NoRemote;
    }
    if (matching.size() > 1) {
        error = "more than one remote: choose one with --device PATH";
        if (!choice.model) error += " or --model px10|px20";
        error += "\n" + DescribeRemotes(remotes);
        return OpenResult::Ambiguous;
    }
    return OpenFound(*matching.front(), error);
}

RemoteSession::OpenResult RemoteSession::OpenFound(const FoundRemote &remote, std::string &error)
{
    m_library.CloseDevice();
    // Cleared on each attempt, so that a failed transfer on the previous remote is not taken for
    // one on this remote.
    m_failedAsBusy = false;
    m_failedAsOtherKeys = false;
    const int32_t number = ModelNumber(remote.model);
    const std::vector<std::string> &listed = m_library.Listed(number);
    // The entry may come from an older listing, in which the same index stood for another remote;
    // the path comparison catches that. The range tests must come first, the negative one before
    // the cast, since -1 would turn into a huge unsigned number.
    if (remote.index < 0 || static_cast<std::size_t>(remote.index) >= listed.size() ||
        listed[static_cast<std::size_t>(remote.index)] != remote.path) {
        error = "the " + std::string(ModelName(remote.model)) + " at " + remote.path + " is no longer listed";
        return OpenResult::NoRemote;
    }
    if (!m_library.OpenDevice(number, remote.index)) {
        const dovrane::FailureRecord failure = m_library.LastFailure();
        error = "cannot open the " + std::string(ModelName(remote.model)) + " at " + remote.path + ": " +
                failure.Describe();
        if (IsAccessDenied(failure)) {
            error += "\n" + AccessHint();
            return OpenResult::AccessDenied;
        }
        return OpenResult::Failed;
    }
    // Recorded only after the open succeeded, so a refused remote never becomes the one these
    // name.
    m_model = remote.model;
    m_path = remote.path;
    return OpenResult::Opened;
}

bool RemoteSession::Read(KeyDataBlock &block, std::string &error)
{
    if (m_library.ReadKeyData(block.data())) return true;
    // Set only on this failing path, so the flag means something only right after a failure.
    m_failedAsBusy = m_library.LastFailure().cause == dovrane::Failure::RemoteBusy;
    error = "cannot read the remote's keys: " + m_library.LastFailure().Describe();
    return false;
}

bool RemoteSession::HoldRefused(const std::string &what, std::string &error)
{
    m_failedAsBusy = m_library.LastFailure().cause == dovrane::Failure::RemoteBusy;
    error = what + ": " + m_library.LastFailure().Describe();
    return false;
}

bool RemoteSession::Update(KeyDataBlock &block, const std::function<void(KeyDataBlock &)> &change, std::string &error)
{
    // Held until Update returns, so it also spans the action WriteVerified creates for itself.
    // `change` runs within this hold and should be brief. If the store fails, `block` keeps the
    // altered keys, not those read.
    const dovrane::KeyDataAction action(m_library);
    if (!action.Held()) return HoldRefused("cannot read the remote's keys", error);
    if (!Read(block, error)) return false;
    change(block);
    return WriteVerified(block, error);
}

bool RemoteSession::WriteVerified(const KeyDataBlock &block, std::string &error)
{
    // The store and its read back in one turn: another program's store in
    // between would make a good store look failed, or a failed one look good.
    const dovrane::KeyDataAction action(m_library);
    if (!action.Held()) return HoldRefused("cannot store the keys", error);
    m_failedAsOtherKeys = false;
    const bool acknowledged = m_library.WriteKeyData(block.data()) != 0;
    // Text and busy flag are both taken before the read back, whose own failure would replace the
    // library's last one.
    const std::string storeFailure = acknowledged ? std::string() : m_library.LastFailure().Describe();
    m_failedAsBusy = !acknowledged && m_library.LastFailure().cause == dovrane::Failure::RemoteBusy;
    // Read back in every case: an acknowledgement can be a late answer to an
    // earlier request, and a store that was not acknowledged may still have
    // been taken. Only the remote's own block tells what it holds now.
    KeyDataBlock held{};
    const bool readBack = m_library.ReadKeyData(held.data()) != 0;
    // Success needs all three. A store without acknowledgement counts as failed even if the read
    // back matches; the error then says that the remote holds the keys all the same.
    if (acknowledged && readBack && held == block) return true;
    error = acknowledged ? "the remote acknowledged the keys" : "the remote did not take the keys: " + storeFailure;
    if (!readBack)
        error += "; reading them back failed (" + m_library.LastFailure().Describe() + "), so what it holds is unknown";
    else if (held == block)
        error += "; it holds them all the same";
    else {
        // Set only when the read back worked and differed; a failed read back leaves it false,
        // since what the remote holds is then unknown.
        m_failedAsOtherKeys = true;
        error += std::string(acknowledged ? " but holds others: " : "; it holds ") + HexText(held.data(), held.size());
    }
    return false;
}

std::string DescribeRemotes(const std::vector<FoundRemote> &remotes)
{
    std::string text;
    for (const FoundRemote &remote : remotes)
        text += "  " + std::string(ModelName(remote.model)) + " at " + remote.path + "\n";
    // Drops the last line end so that callers can place the text at the end of a message. With no
    // remotes the text is empty, and pop_back on an empty string is undefined.
    if (!text.empty()) text.pop_back();
    return text;
}

std::string FullListingNote(const std::vector<FoundRemote> &remotes)
{
    std::string note;
    for (Model model : kModels) {
        const auto count = static_cast<std::size_t>(
            std::count_if(remotes.begin(), remotes.end(), [&](const FoundRemote &r) { return r.model == model; }));
        // A listing that is exactly full gets the note too, because it cannot show whether more
        // remotes are plugged in: with a limit of ten, nine give no note and ten do.
        if (count < dovrane::kMaxPathsPerModel) continue;
        note += "velorinctl: " + std::to_string(count) + " " + ModelName(model) +
                " remotes found, the most one listing holds: any more plugged in are not seen\n";
    }
    return note;
}

}  // namespace velorinctl

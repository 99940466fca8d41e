// velorinctl's way to the remotes: Dovrane's library object over the
// machine's HID devices (or pxsim when DOVRANE_SIM is set), the choice of one
// remote, and transfers that report why they failed. Every store is read back,
// and the transfers of one action run in one turn on the remote, so that no
// other program's store comes between them.
#ifndef VELORINCTL_REMOTE_SESSION_H
#define VELORINCTL_REMOTE_SESSION_H

#include "failure.h"
#include "key_data_block.h"
#include "library.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velorinctl {

struct FoundRemote {
    Model model = Model::Px10;
    std::string path;
    int index = 0;  // in the model's list
    bool openable = false;  // known only from List
    dovrane::FailureRecord whyNot;  // when not openable
};

// What the user chose with --device or --model; both empty: the only remote.
// With all: every remote present (of that model, when one is given).
struct RemoteChoice {
    std::string device;
    std::optional<Model> model;
    bool all = false;
};

class RemoteSession {
public:
    RemoteSession();
    // Over a library of the caller's (tests).
    explicit RemoteSession(dovrane::Library &library);

    // Every remote present, each tried for opening.
    std::vector<FoundRemote> List();
    // Every remote present, none opened (for opening one after the other
    // with OpenFound).
    std::vector<FoundRemote> Present() { return Find(false); }

    // Opens the chosen remote. On failure `error` says why and which remotes
    // there are; the result tells the kind.
    enum class OpenResult {
        Opened,
        NoRemote,
        Ambiguous,
        AccessDenied,
        Failed
    };
    OpenResult Open(const RemoteChoice &choice, std::string &error);
    // Closes the open remote, if any, and opens one that Present or List
    // found, as long as the library still lists it at the same place.
    OpenResult OpenFound(const FoundRemote &remote, std::string &error);
    Model OpenModel() const { return m_model; }
    const std::string &OpenPath() const { return m_path; }

    // Reads the open remote's block.
    bool Read(KeyDataBlock &block, std::string &error);
    // Stores the block and reads it back; true only when the remote answers
    // with the very block. On a mismatch `error` says what the remote holds.
    bool WriteVerified(const KeyDataBlock &block, std::string &error);
    // Reads the remote's block into `block`, lets `change` alter it, then
    // stores and reads it back as WriteVerified does: all in one turn, so
    // that another program's store cannot be lost between the read and the store.
    bool Update(KeyDataBlock &block, const std::function<void(KeyDataBlock &)> &change, std::string &error);
    // After Read or WriteVerified failed: whether the first transfer that
    // failed found the remote busy with another program (nothing was sent).
    bool FailedAsBusy() const { return m_failedAsBusy; }
    // After WriteVerified failed: whether the remote answered the read back
    // with other keys than were stored.
    bool FailedAsOtherKeys() const { return m_failedAsOtherKeys; }

private:
    // Every remote present; each opened and closed again when tryOpening.
    std::vector<FoundRemote> Find(bool tryOpening);
    // After a hold of the remote was refused: false, with `error` saying
    // `what` could not be done and why.
    bool HoldRefused(const std::string &what, std::string &error);

    std::unique_ptr<dovrane::Library> m_own;
    dovrane::Library &m_library;
    Model m_model = Model::Px10;
    std::string m_path;
    bool m_failedAsBusy = false;
    bool m_failedAsOtherKeys = false;
};

// A line per remote, for messages: "PX-10 at /dev/hidraw3[...]".
std::string DescribeRemotes(const std::vector<FoundRemote> &remotes);
// For each model of which the remotes fill a whole listing (ten), a line for
// standard error saying that any more plugged in are not seen; empty otherwise.
std::string FullListingNote(const std::vector<FoundRemote> &remotes);
// True for an open refused for lack of permission.
bool IsAccessDenied(const dovrane::FailureRecord &failure);
// How to get access, for this platform.
std::string AccessHint();

}  // namespace velorinctl

#endif

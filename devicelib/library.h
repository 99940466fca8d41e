// Dovrane as one object: its HID bus, the open remote, the path list of each
// model, the notification registration and the cause of the last failure.
// The ten exports are thin calls on one process-wide instance; tests build
// their own over a fake bus.
//
// The object starts no thread and takes no lock of its own: every call runs
// on the caller's thread and calls must not overlap. Each transfer holds the
// remote's transfer lock, which keeps other processes' transfers out; an
// action of several transfers (fetch, change, store, read back) can hold it
// across all of them (BeginKeyDataAction). Each method answers exactly
// what the export of the same name answers, and no C++ exception leaves it:
// a failure inside (memory exhausted, a backend that throws) is answered
// like any other failure of its kind.
#ifndef DOVRANE_LIBRARY_H
#define DOVRANE_LIBRARY_H

#include "device_identity.h"
#include "failure.h"
#include "hid_bus.h"
#include "log.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dovrane {

class Library {
public:
    // Owns `bus`; a null bus stands for one on which nothing is present.
    explicit Library(std::unique_ptr<HidBus> bus, Log log = Log());
    // Uses `bus`, which must outlive the library (tests).
    explicit Library(HidBus &bus, Log log = Log());
    // Closes the open remote. A registration still alive is ended without
    // calling back into its window: at unload the program may be gone.
    ~Library();
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;

    // Registers `window`; the same window again changes nothing, a null
    // window cancels, and a different window cancels the earlier
    // registration before it takes its place.
    void RegisterDeviceNotify(DOVRANE_WINDOW window) noexcept;
    void UnRegisterDeviceNotify() noexcept;
    // Rebuilds the model's list from a fresh snapshot of the bus: 0 to 10,
    // or -1 for another model.
    int32_t EnumDevice(int32_t model) noexcept;
    // Opens the listed path at `index` of the model's list. 1 also when a
    // remote is open already (nothing changes then). On a refused open the
    // platform's last error is left as the open set it.
    BOOL OpenDevice(int32_t model, int32_t index) noexcept;
    // Closes the open remote; the lists stay.
    void CloseDevice() noexcept;
    BOOL IsOpenDevice() noexcept;
    BOOL IsOpenDeviceModel(int32_t model) noexcept;
    // Whether the remote opened as `model` is still listed for it; with
    // nothing opened as that model, whether any remote of it is listed. An
    // empty list is refreshed by one enumeration first.
    BOOL IsPluginDevice(int32_t model) noexcept;
    // Stores the 16-byte block; 1 when the remote acknowledged it.
    BOOL WriteKeyData(const uint8_t *block) noexcept;
    // Fetches the remote's block; `block` is untouched on any failure.
    BOOL ReadKeyData(uint8_t *block) noexcept;

    // Takes the open remote's transfer lock and keeps it until the matching
    // EndKeyDataAction, so that the transfers of one action run as one turn:
    // no other program's transfer comes between a fetch and the store built
    // on it, or between a store and its read back. Holds nest; the outermost
    // takes the lock and its end gives it back, and closing the remote gives
    // it back too. 1 when held; 0 with no remote open or when the lock
    // cannot be had, the cause recorded as for a transfer.
    BOOL BeginKeyDataAction() noexcept;
    // Ends one hold; nothing when none is held.
    void EndKeyDataAction() noexcept;
    // Whether an action holds the open remote's lock.
    bool ActionHeld() const { return m_open && m_open->hold; }

    // Why the last transfer or open failed (None after a success).
    const FailureRecord &LastFailure() const { return m_lastFailure; }

    // The paths the last enumeration of a valid model found, in its order.
    const std::vector<std::string> &Listed(int32_t model) const { return m_lists[model]; }
    // The path the remote open as `model` was opened under; empty when none is.
    std::string OpenedPath(int32_t model) const;
    // The registered window (also when the platform refused it), and
    // whether the platform's registration for it is alive.
    DOVRANE_WINDOW RegisteredWindow() const { return m_window; }
    bool Registered() const { return m_registration != nullptr; }

private:
    struct OpenRemote {
        std::unique_ptr<HidDevice> device;
        int32_t model;
        // Kept whole whatever its length, so that a long path never compares
        // equal to another device's path.
        std::string path;
        // The lock an action holds, and how many holds are open on it. After
        // the device, so that it is given back before the device closes.
        std::optional<TransferLock> hold;
        int holds = 0;
    };

    int32_t FindModelDevices(int32_t model);
    bool OpenListed(int32_t model, int32_t index);
    bool IsModelPresent(int32_t model);
    bool Store(const uint8_t *block);
    bool Fetch(uint8_t *block);
    bool BeginAction();
    // Runs one transfer on the open remote; under an action's hold the
    // transfer finds the lock taken already.
    template <typename Transfer>
    FailureRecord OnOpenRemote(Transfer transfer);
    // Records the outcome of a transfer; true when it succeeded.
    bool Settle(const FailureRecord &outcome);
    // Records the cause; always false, for the caller to answer.
    bool Fail(Failure cause, int osError = 0);
    void EndRegistration();

    std::unique_ptr<HidBus> m_ownedBus;
    HidBus &m_bus;
    Log m_log;
    std::optional<OpenRemote> m_open;
    std::vector<std::string> m_lists[kModelCount];
    DOVRANE_WINDOW m_window = nullptr;
    std::unique_ptr<HidNotifyRegistration> m_registration;
    FailureRecord m_lastFailure;
};

// One action's hold for C++ callers: begun when made, ended when it goes.
class KeyDataAction {
public:
    explicit KeyDataAction(Library &library) : m_library(library), m_held(library.BeginKeyDataAction() != 0) {}
    ~KeyDataAction()
    {
        if (m_held) {
            m_library.EndKeyDataAction();
        }
    }
    KeyDataAction(const KeyDataAction &) = delete;
    KeyDataAction &operator=(const KeyDataAction &) = delete;

    // False when the remote's lock could not be had (the library says why).
    bool Held() const { return m_held; }

private:
    Library &m_library;
    bool m_held;
};

}  // namespace dovrane

#endif

// Why the last call of the library failed. The exports answer 0 as they
// always have; the library keeps the cause beside it for whoever wants more
// than that 0 (the log, and tools that tell the user).
#ifndef DOVRANE_FAILURE_H
#define DOVRANE_FAILURE_H

#include <string>

namespace dovrane {

enum class Failure {
    None,  // the last call succeeded, or had nothing to report
    NoDeviceOpen,  // a transfer asked for with no remote open
    NoBlock,  // a transfer asked for without a block to send or fill
    OpenFailed,  // the platform refused to open the listed remote (OS error kept)
    SendFailed,  // the request did not go out (OS error kept)
    NoAnswer,  // nothing came back within the answer wait
    ShortAnswer,  // an answer came, but too short to carry what was checked
    WrongAcknowledgement,  // the answer lacks the acknowledgement bytes
    CrcMismatch,  // the fetched block does not match the CRC it came with
    DeviceGone,  // the remote went away while the library waited for it (OS error kept)
    RemoteBusy,  // another program kept the remote for the whole lock wait; nothing was sent
    LockFailed,  // the platform could not lock the remote for the transfer (OS error kept)
};

// A short text for people: "no answer within 3 s".
const char *Describe(Failure failure);

struct FailureRecord {
    Failure cause = Failure::None;
    // errno (GetLastError on Windows) where the cause comes from the
    // platform; 0 otherwise.
    int osError = 0;

    // The cause's text, with the OS error's own text where there is one.
    std::string Describe() const;
};

}  // namespace dovrane

#endif

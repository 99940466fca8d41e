/*
 * Turns a failure cause into fixed English text, to which a record appends the system's wording
 * for its error number.
 */
#include "failure.h"

#include "last_error.h"

namespace dovrane {

const char *Describe(Failure failure)
{
    switch (failure) {
    case Failure::None:
        return "no failure";
    case Failure::NoDeviceOpen:
        return "no remote is open";
    case Failure::NoBlock:
        return "no key data block was given";
    case Failure::OpenFailed:
        return "the remote could not be opened";
    case Failure::SendFailed:
        return "the request could not be sent";
    case Failure::NoAnswer:
        // The 3 s repeats kAnswerWaitMs (3000) by hand, so change both together.
        return "no answer within 3 s";
    case Failure::ShortAnswer:
        return "the answer was too short";
    case Failure::WrongAcknowledgement:
        return "the answer did not acknowledge the request";
    case Failure::CrcMismatch:
        return "the answer's CRC does not match its block";
    case Failure::DeviceGone:
        return "the remote went away";
    case Failure::RemoteBusy:
        return "the remote is busy with another program";
    case Failure::LockFailed:
        return "the remote could not be locked for the transfer";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "unknown failure";
}

std::string FailureRecord::Describe() const
{
    // The qualifier is needed: inside the member, plain Describe finds the member itself, which
    // takes no argument.
    std::string text = dovrane::Describe(cause);
    if (osError != 0) {
        text += " (" + LastErrorText(osError) + ")";
    }
    return text;
}

}  // namespace dovrane

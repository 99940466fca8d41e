// Access to a remote on Linux: a hidraw node the udev rule opens to the user.
#include "remote_session.h"

#include <cerrno>

namespace velorinctl {

bool IsAccessDenied(const dovrane::FailureRecord &failure)
{
    return failure.cause == dovrane::Failure::OpenFailed && (failure.osError == EACCES || failure.osError == EPERM);
}

std::string AccessHint()
{
    return "install the udev rule that opens the remote's configuration interface to you "
           "(the velorin package does), then unplug and replug the remote:\n"
           "  sudo install -m 644 70-velorin.rules /usr/lib/udev/rules.d/ && sudo udevadm control --reload && "
           "sudo udevadm trigger";
}

}  // namespace velorinctl

// Access to a remote on Windows: its configuration interface needs no rights,
// so a refused open means another program holds the remote open for itself.
#include "remote_session.h"

#include <windows.h>

namespace velorinctl {

bool IsAccessDenied(const dovrane::FailureRecord &failure)
{
    return failure.cause == dovrane::Failure::OpenFailed &&
           (failure.osError == ERROR_ACCESS_DENIED || failure.osError == ERROR_SHARING_VIOLATION);
}

std::string AccessHint()
{
    return "another program may hold the remote open; close it and try again";
}

}  // namespace velorinctl

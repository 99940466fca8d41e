// The device paths of every present HID interface, from one SetupAPI snapshot.
#ifndef DOVRANE_WINDOWS_SETUPAPI_SNAPSHOT_H
#define DOVRANE_WINDOWS_SETUPAPI_SNAPSHOT_H

#include <optional>
#include <string>
#include <vector>

namespace dovrane::windows {

// Every present interface of the HID class, in SetupAPI's order, each path
// whole whatever its length; an interface whose detail cannot be fetched is
// left out. nullopt when no snapshot can be made.
std::optional<std::vector<std::string>> ListHidInterfacePaths();

}  // namespace dovrane::windows

#endif

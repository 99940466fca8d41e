/*
 * Turns one subscription line into a plug event, taking the text after a leading "arrive " or
 * "remove " as the path.
 */
#include "sim_notify.h"

namespace dovrane::sim {

namespace {
constexpr std::string_view kArrive = "arrive ";
constexpr std::string_view kRemove = "remove ";
}  // namespace

std::optional<PlugEvent> ParsePlugEvent(std::string_view line)
{
    // substr stops at the line's end, so a line shorter than the prefix just compares unequal.
    const bool arrival = line.substr(0, kArrive.size()) == kArrive;
    const bool removal = line.substr(0, kRemove.size()) == kRemove;
    if (!arrival && !removal) return std::nullopt;
    return PlugEvent{arrival, std::string(line.substr(arrival ? kArrive.size() : kRemove.size()))};
}

}  // namespace dovrane::sim

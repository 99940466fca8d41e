// The six keys of each model by the names profiles and velorinctl use: what
// the remote's picture shows on each button, in the key data block's order.
#ifndef VELORIN_PROFILES_REMOTE_KEYS_H
#define VELORIN_PROFILES_REMOTE_KEYS_H

#include "key_data_block.h"
#include "model.h"

#include <array>
#include <optional>
#include <string_view>

namespace profiles {

// The model of "PX-10", "px10", "PX-20" or "px20", in any case.
std::optional<Model> ParseModelName(std::string_view text);

const std::array<std::string_view, kKeyCount> &RemoteKeyNames(Model model);
// The slot (0..5) of a key name of this model, in any case.
std::optional<int> FindRemoteKey(Model model, std::string_view name);

}  // namespace profiles

#endif

// Profiles: the six keys of a remote in a small JSON file a person can read
// and edit, and take to another remote of the same model.
//
//   {
//     "format": "velorin-keys",
//     "version": 1,
//     "model": "PX-10",
//     "keys": [
//       { "key": "Down", "combination": "Page Down", "code": "004E" },
//       ... six entries, in the order of the remote's key data
//     ]
//   }
//
// "code" is the two bytes the remote stores, in hex: modifier bits, then the
// key's HID usage. "combination" is the text Velorin shows for that code, and
// must agree with it; "key" names the button (it must be that model's key at
// that position). Nothing else may appear.
#ifndef VELORINCTL_PROFILE_H
#define VELORINCTL_PROFILE_H

#include "key_data_block.h"
#include "model.h"

#include <optional>
#include <string>
#include <string_view>

namespace velorinctl {

constexpr std::string_view kProfileFormat = "velorin-keys";
constexpr int kProfileVersion = 1;

struct Profile {
    Model model = Model::Px10;
    KeyDataBlock block{};
};

// The profile's JSON text, ending in a newline.
std::string ExportProfile(const Profile &profile);

struct ProfileImport {
    std::optional<Profile> profile;
    std::string error;  // names the field at fault
};
// Validates everything: a profile either reads whole or not at all.
ProfileImport ImportProfile(std::string_view text);

}  // namespace velorinctl

#endif

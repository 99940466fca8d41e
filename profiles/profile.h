// Profiles: the six keys of a remote in a small JSON file a person can read
// and edit, and take to another remote of the same model.
//
//   {
//     "format": "velorin-keys",
//     "version": 1,
//     "name": "PowerPoint",                        (optional)
//     "description": "Slide show: next, back ...", (optional)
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
// that position). "name" and "description" are one line of text each; a
// preset carries them, a profile exported from a remote does not, and an
// export writes them back when the profile has them. Nothing else may appear.
#ifndef VELORIN_PROFILES_PROFILE_H
#define VELORIN_PROFILES_PROFILE_H

#include "key_data_block.h"
#include "model.h"

#include <optional>
#include <string>
#include <string_view>

namespace profiles {

constexpr std::string_view kProfileFormat = "velorin-keys";
constexpr int kProfileVersion = 1;

struct Profile {
    Model model = Model::Px10;
    KeyDataBlock block{};
    std::optional<std::string> name{};  // UTF-8, one line
    std::optional<std::string> description{};  // UTF-8, one line
};

// The profile's JSON text, ending in a newline. Exporting what an import
// gave reproduces an exported text byte for byte.
std::string ExportProfile(const Profile &profile);

// Why an import failed, for a caller that says more than the text: a window
// can tell a file of a newer Velorin from a damaged one. Whether the
// profile's model fits the remote at hand is the caller's to judge.
enum class ProfileError {
    None,
    NotAProfile,  // not JSON, or JSON of another kind (no "format": "velorin-keys")
    Damaged,  // a profile, but a field is missing, unknown or wrong
    NewerVersion,  // a version of the format this Velorin does not read yet
    UnknownModel,  // a model this Velorin does not know
};

struct ProfileImport {
    std::optional<Profile> profile;
    std::string error;  // names the field at fault
    ProfileError kind = ProfileError::None;
};
// Validates everything: a profile either reads whole or not at all.
ProfileImport ImportProfile(std::string_view text);

}  // namespace profiles

#endif

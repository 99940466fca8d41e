/*
 * Turns the names of models and keys, as a person types them, into a model and a slot number. A
 * key's slot is its index in its model's table, so reordering a table changes which key each
 * stored code belongs to. Names that match nothing give nullopt.
 */
#include "remote_keys.h"

#include <algorithm>
#include <cctype>

namespace profiles {

namespace {

// The ring's lower, right, left and upper key, then the keys below the ring,
// right and left: the order of the key data block.
constexpr std::array<std::string_view, kKeyCount> kPx10Keys = {"Down", "Forward", "Back", "Up", "Play", "Pause"};
// "Forward" is slot 4 here but slot 1 on the PX-10, so a key name means nothing without its model.
constexpr std::array<std::string_view, kKeyCount> kPx20Keys = {"Minus", "Play/Pause", "Stop",
                                                               "Plus",  "Forward",    "Back"};

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes must be compared first: this form of std::equal trusts b to be as long as a.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter because tolower is undefined for negative char values, which
               // UTF-8 bytes can be.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<Model> ParseModelName(std::string_view text)
{
    for (Model model : kModels) {
        const std::string_view name = ModelName(model);
        // Leaves out the third character, so this relies on each model name having its hyphen
        // there.
        const std::string plain = std::string(name.substr(0, 2)) + std::string(name.substr(3));  // PX10
        if (EqualIgnoringCase(text, name) || EqualIgnoringCase(text, plain)) return model;
    }
    return std::nullopt;
}

const std::array<std::string_view, kKeyCount> &RemoteKeyNames(Model model)
{
    return model == Model::Px10 ? kPx10Keys : kPx20Keys;
}

std::optional<int> FindRemoteKey(Model model, std::string_view name)
{
    const auto &names = RemoteKeyNames(model);
    for (int slot = 0; slot < kKeyCount; ++slot) {
        if (EqualIgnoringCase(names[static_cast<std::size_t>(slot)], name)) return slot;
    }
    return std::nullopt;
}

}  // namespace profiles

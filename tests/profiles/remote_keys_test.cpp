/*
 * Checks that model names parse with or without the hyphen in either case, and that a key name
 * leads back to its slot on the right model.
 */
#include "remote_keys.h"

#include <gtest/gtest.h>

namespace {

TEST(RemoteKeys, ModelNamesInTheirUsualSpellings)
{
    for (const char *px10 : {"PX-10", "px-10", "px10", "PX10"})
        EXPECT_EQ(profiles::ParseModelName(px10), Model::Px10) << px10;
    for (const char *px20 : {"PX-20", "px20"})
        EXPECT_EQ(profiles::ParseModelName(px20), Model::Px20) << px20;
    // "PX-100" shows that starting with a valid name is not enough.
    for (const char *other : {"", "px", "PX-30", "PX-100", "px 10"})
        EXPECT_FALSE(profiles::ParseModelName(other)) << other;
}

TEST(RemoteKeys, EachModelNamesSixDistinctKeysFoundInAnyCase)
{
    for (Model model : kModels) {
        const auto &names = profiles::RemoteKeyNames(model);
        for (int slot = 0; slot < kKeyCount; ++slot) {
            std::string lower(names[static_cast<std::size_t>(slot)]);
            for (char &c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Getting the same slot back also proves the names distinct: a name shared by two
            // slots would fail for one of them.
            EXPECT_EQ(profiles::FindRemoteKey(model, lower), slot) << lower;
        }
    }
    EXPECT_FALSE(profiles::FindRemoteKey(Model::Px10, "Stop")) << "a PX-20 key on a PX-10";
    EXPECT_EQ(profiles::FindRemoteKey(Model::Px20, "Stop"), 2);
}

}  // namespace

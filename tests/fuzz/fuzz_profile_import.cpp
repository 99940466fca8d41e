// A profile file, as import and the preset catalog read it. A profile is
// taken whole or not at all: a refusal says why and of what kind, and a
// profile that is taken exports to a text that imports as the very same
// profile and exports again byte for byte.
//
// Input: the whole input is the file.
#include "fuzz_support.h"
#include "profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const profiles::ProfileImport imported = profiles::ImportProfile(velorin::fuzz::AsText(data, size));
    if (!imported.profile) {
        FUZZ_CHECK(!imported.error.empty());
        FUZZ_CHECK(imported.kind != profiles::ProfileError::None);
        return 0;
    }
    const profiles::Profile &profile = *imported.profile;
    FUZZ_CHECK(profile.model == Model::Px10 || profile.model == Model::Px20);
    FUZZ_CHECK(profile.block[0] == 0 && profile.block[13] == 0 && profile.block[14] == 0 && profile.block[15] == 0);
    const std::string text = profiles::ExportProfile(profile);
    const profiles::ProfileImport again = profiles::ImportProfile(text);
    FUZZ_CHECK(again.profile && again.profile->model == profile.model && again.profile->block == profile.block);
    FUZZ_CHECK(again.profile->name == profile.name && again.profile->description == profile.description);
    FUZZ_CHECK(profiles::ExportProfile(*again.profile) == text);
    return 0;
}

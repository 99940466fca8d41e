// A profile file for velorinctl import. A profile is taken whole or not at
// all: a refusal says why, and a profile that is taken exports to a text
// that imports as the very same model and block.
//
// Input: the whole input is the file.
#include "fuzz_support.h"
#include "profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const velorinctl::ProfileImport imported = velorinctl::ImportProfile(velorin::fuzz::AsText(data, size));
    if (!imported.profile) {
        FUZZ_CHECK(!imported.error.empty());
        return 0;
    }
    const velorinctl::Profile &profile = *imported.profile;
    FUZZ_CHECK(profile.model == Model::Px10 || profile.model == Model::Px20);
    FUZZ_CHECK(profile.block[0] == 0 && profile.block[13] == 0 && profile.block[14] == 0 && profile.block[15] == 0);
    const velorinctl::ProfileImport again = velorinctl::ImportProfile(velorinctl::ExportProfile(profile));
    FUZZ_CHECK(again.profile && again.profile->model == profile.model && again.profile->block == profile.block);
    return 0;
}

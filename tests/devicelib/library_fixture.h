// Puts a fresh fake bus under the library for each test and the library back
// in its state at load before and after it.
#ifndef DOVRANE_TESTS_LIBRARY_FIXTURE_H
#define DOVRANE_TESTS_LIBRARY_FIXTURE_H

#include "Dovrane.h"
#include "fake_hid_bus.h"
#include "library_state.h"

#include <gtest/gtest.h>

namespace dovrane::testing {

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetLibraryStateForTesting();
        SetActiveBusForTesting(&bus);
    }
    void TearDown() override
    {
        ResetLibraryStateForTesting();
        SetActiveBusForTesting(nullptr);
    }

    // Lists `path` as the only PX-10 (or PX-20) and opens it.
    FakeRemote &OpenRemote(int model, const std::string &path)
    {
        bus.Add(RemoteInterface(model, path));
        EXPECT_EQ(EnumDevice(model), 1);
        EXPECT_EQ(OpenDevice(model, 0), 1);
        return bus.Remote(path);
    }

    const std::vector<std::string> &ListOf(int model) const { return State().pathLists[model]; }

    FakeHidBus bus;
};

}  // namespace dovrane::testing

#endif

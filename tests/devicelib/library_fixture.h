// A library object of the test's own over a fresh fake bus, as it is at load.
#ifndef DOVRANE_TESTS_LIBRARY_FIXTURE_H
#define DOVRANE_TESTS_LIBRARY_FIXTURE_H

#include "Dovrane.h"
#include "fake_hid_bus.h"
#include "library.h"

#include <gtest/gtest.h>

namespace dovrane::testing {

class LibraryTest : public ::testing::Test {
protected:
    // Lists `path` as the only PX-10 (or PX-20) and opens it.
    FakeRemote &OpenRemote(int model, const std::string &path)
    {
        bus.Add(RemoteInterface(model, path));
        EXPECT_EQ(library.EnumDevice(model), 1);
        EXPECT_EQ(library.OpenDevice(model, 0), 1);
        return bus.Remote(path);
    }

    const std::vector<std::string> &ListOf(int model) const { return library.Listed(model); }

    FakeHidBus bus;
    Library library{bus};
};

}  // namespace dovrane::testing

#endif

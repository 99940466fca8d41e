// A pxsim server of the test's own, and Dovrane.dll loaded against it.
#ifndef VELORIN_TESTS_E2E_FIXTURE_H
#define VELORIN_TESTS_E2E_FIXTURE_H

#include "dovrane_library.h"
#include "pxsim_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

constexpr const char *kPx10Factory = "00004E003E0005004B00510052000000";
constexpr const char *kPx20Factory = "00004B004E0005003E00520051000000";
// Six assignments, one with modifier bits beyond the four the program sets.
constexpr const char *kCustomBlock = "000106000745010008000904F0280000";

class DovraneE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        sim = std::make_unique<PxsimServer>();
        // Before the library first uses its bus, which it picks only once.
        setenv("DOVRANE_SIM", sim->SocketPath().c_str(), 1);
        dovrane = std::make_unique<DovraneLibrary>();
        ASSERT_TRUE(dovrane->Loaded()) << dovrane->LoadError();
    }
    void TearDown() override {
        dovrane.reset();
        unsetenv("DOVRANE_SIM");
        sim.reset();
    }

    // Opens the first listed remote of the model.
    void OpenFirst(int model) {
        ASSERT_GE(dovrane->EnumDevice(model), 1);
        ASSERT_EQ(dovrane->OpenDevice(model, 0), 1);
    }

    std::unique_ptr<PxsimServer> sim;
    std::unique_ptr<DovraneLibrary> dovrane;
};

#endif

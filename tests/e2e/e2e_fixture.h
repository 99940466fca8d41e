// A pxsim server of the test's own, and Dovrane.dll loaded against it, over
// the Unix socket or loopback TCP: every end-to-end test runs over both.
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

constexpr PxsimTransport kTransports[] = {PxsimTransport::UnixSocket, PxsimTransport::Tcp};

// The server and the library, for fixtures whose parameter holds the transport.
class DovraneAgainstPxsim {
protected:
    void Start(PxsimTransport transport)
    {
        sim = std::make_unique<PxsimServer>(transport);
        // Before the library first uses its bus, which it picks only once.
        setenv("DOVRANE_SIM", sim->Endpoint().c_str(), 1);
        dovrane = std::make_unique<DovraneLibrary>();
        ASSERT_TRUE(dovrane->Loaded()) << dovrane->LoadError();
    }
    void Finish()
    {
        dovrane.reset();
        unsetenv("DOVRANE_SIM");
        sim.reset();
    }

    // Opens the first listed remote of the model.
    void OpenFirst(int model)
    {
        ASSERT_GE(dovrane->EnumDevice(model), 1);
        ASSERT_EQ(dovrane->OpenDevice(model, 0), 1);
    }

    std::unique_ptr<PxsimServer> sim;
    std::unique_ptr<DovraneLibrary> dovrane;
};

// Instantiated over kTransports once, in dovrane_e2e_test.cpp, for the
// tests of every file of this folder.
class DovraneE2ETest : public DovraneAgainstPxsim, public ::testing::TestWithParam<PxsimTransport> {
protected:
    void SetUp() override { Start(GetParam()); }
    void TearDown() override { Finish(); }
};

#endif

// A stand-in for Dovrane's entry points: plain functions over a device state
// the test controls (remotes plugged, what the last listing saw, the open
// remote, failures to inject) and a log of every call.
#ifndef VELORIN_TESTS_FAKE_DOVRANE_H
#define VELORIN_TESTS_FAKE_DOVRANE_H

#include "dovrane_api.h"
#include "key_data_block.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

struct FakeRemote {
    int id;
    int model;
    KeyDataBlock block;
};

struct FakeDovraneState {
    std::vector<FakeRemote> plugged;  // what is on the bus now
    std::array<std::vector<int>, 2> listed;  // ids seen by the last EnumDevice of each model
    std::optional<int> openId;  // the open remote
    int openModel = -1;  // the model it was opened as
    std::array<std::optional<int>, 2> enumOverride;  // answer EnumDevice with this instead
    bool failOpen = false;
    int openErrorCode = 0;  // the platform's last error after a failed open
    bool failRead = false;
    bool failWrite = false;
    // WriteKeyData answers 1 but the remote keeps its block: what a late answer
    // to an earlier request, taken for the store's acknowledgement, looks like.
    bool ackWithoutStoring = false;
    bool failBeginAction = false;  // BeginKeyDataAction answers 0, as when another program keeps the remote
    int actionHolds = 0;  // holds begun and not yet ended
    std::vector<KeyDataBlock> writes;  // every block WriteKeyData accepted
    std::vector<std::string> calls;  // "EnumDevice(0)", "OpenDevice(1,0)", ...
    int nextId = 1;

    int Plug(int model, const KeyDataBlock &block);
    // The model's factory block; a number that names no model gets an empty one.
    int Plug(int model) { return Plug(model, DefaultKeyDataBlock(static_cast<Model>(model))); }
    void Unplug(int id);
    const FakeRemote *Remote(int id) const;
    int CountCalls(const std::string &call) const;
};

// The one fake state the functions work on; Reset puts it back to empty.
FakeDovraneState &Fake();
void ResetFake();

// The ten entry points bound to the fake; the optional ones stay unbound, as
// with a library that lacks them.
DovraneApi FakeDovraneApi();
// Binds the optional entry points (the action hold) to the fake as well.
void BindFakeKeyDataActions(DovraneApi &api);

#endif

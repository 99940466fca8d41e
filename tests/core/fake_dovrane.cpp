/*
 * Stands in for the Dovrane library with plain functions over one shared state, g_state. Tests
 * plug and pull remotes there and set failures; the window core reaches the same state through the
 * function table filled at the end. The exports write their call to the log before acting, so a
 * test can count calls and check their order. EnumDevice copies the matching ids from the bus into
 * a list, and OpenDevice and IsPluginDevice work from that list, so a change on the bus stays
 * unseen by them until the next EnumDevice.
 */
#include "fake_dovrane.h"

#include "last_error.h"

#include <algorithm>
#include <cstring>

namespace {

FakeDovraneState g_state;

bool ValidModel(int32_t model)
{
    return model == 0 || model == 1;
}

bool IsListed(int model, int id)
{
    // Indexes by model without a check, so the caller must have passed it through ValidModel
    // first.
    const auto &ids = g_state.listed[model];
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The open remote, while it is still on the bus.
FakeRemote *OpenRemote()
{
    // Null both when nothing is open and when the open remote has been pulled. In the second case
    // reads and writes fail while IsOpenDevice still answers 1, until CloseDevice is called.
    if (!g_state.openId) return nullptr;
    for (auto &remote : g_state.plugged) {
        if (remote.id == *g_state.openId) return &remote;
    }
    return nullptr;
}

void Log(const std::string &call)
{
    g_state.calls.push_back(call);
}

void FakeRegisterDeviceNotify(DOVRANE_WINDOW)
{
    Log("RegisterDeviceNotify");
}

void FakeUnRegisterDeviceNotify()
{
    Log("UnRegisterDeviceNotify");
}

int32_t FakeEnumDevice(int32_t model)
{
    Log("EnumDevice(" + std::to_string(model) + ")");
    if (!ValidModel(model)) return -1;
    auto &ids = g_state.listed[model];
    ids.clear();
    for (const auto &remote : g_state.plugged) {
        if (remote.model == model) ids.push_back(remote.id);
    }
    // Comes after the list is filled: an override changes the count returned, not what can be
    // opened.
    if (g_state.enumOverride[model]) return *g_state.enumOverride[model];
    return static_cast<int32_t>(ids.size());
}

BOOL FakeOpenDevice(int32_t model, int32_t index)
{
    Log("OpenDevice(" + std::to_string(model) + "," + std::to_string(index) + ")");
    // With a remote already open this succeeds and changes nothing, even if another model was
    // asked for.
    if (g_state.openId) return 1;
    if (!ValidModel(model) || index < 0 || static_cast<size_t>(index) >= g_state.listed[model].size() ||
        g_state.failOpen) {
        SetPlatformLastError(g_state.openErrorCode);
        return 0;
    }
    // The index counts within the last listing, not on the bus.
    g_state.openId = g_state.listed[model][static_cast<size_t>(index)];
    g_state.openModel = model;
    return 1;
}

void FakeCloseDevice()
{
    Log("CloseDevice");
    g_state.openId.reset();
    g_state.openModel = -1;
}

BOOL FakeIsOpenDevice()
{
    Log("IsOpenDevice");
    return g_state.openId ? 1 : 0;
}

BOOL FakeIsOpenDeviceModel(int32_t model)
{
    Log("IsOpenDeviceModel(" + std::to_string(model) + ")");
    return g_state.openId && g_state.openModel == model ? 1 : 0;
}

BOOL FakeIsPluginDevice(int32_t model)
{
    Log("IsPluginDevice(" + std::to_string(model) + ")");
    if (!ValidModel(model)) return 0;
    // Asks for the open remote by id, so another remote of the same model doesn't hide that it is
    // gone.
    if (g_state.openId && g_state.openModel == model) return IsListed(model, *g_state.openId) ? 1 : 0;
    return g_state.listed[model].empty() ? 0 : 1;
}

BOOL FakeWriteKeyData(const uint8_t *block)
{
    Log("WriteKeyData");
    FakeRemote *remote = OpenRemote();
    if (remote == nullptr || g_state.failWrite) return 0;
    // Reports success with neither the remote's block nor the record of writes changed.
    if (g_state.ackWithoutStoring) return 1;
    std::memcpy(remote->block.data(), block, kKeyDataBlockSize);
    g_state.writes.push_back(remote->block);
    return 1;
}

BOOL FakeReadKeyData(uint8_t *block)
{
    Log("ReadKeyData");
    const FakeRemote *remote = OpenRemote();
    if (remote == nullptr || g_state.failRead) return 0;
    std::memcpy(block, remote->block.data(), kKeyDataBlockSize);
    return 1;
}

BOOL FakeBeginKeyDataAction()
{
    Log("BeginKeyDataAction");
    if (!g_state.openId || g_state.failBeginAction) return 0;
    ++g_state.actionHolds;
    return 1;
}

void FakeEndKeyDataAction()
{
    Log("EndKeyDataAction");
    // Stops at zero, so an end without a begin leaves no negative count.
    if (g_state.actionHolds > 0) --g_state.actionHolds;
}

}  // namespace

int FakeDovraneState::Plug(int model, const KeyDataBlock &block)
{
    // Ids count upwards and aren't given out again before a reset, so a replacement differs from
    // the remote it replaces.
    const int id = nextId++;
    plugged.push_back({id, model, block});
    return id;
}

void FakeDovraneState::Unplug(int id)
{
    // The last listing and the open id stay as they were, as the core has to find out by itself.
    std::erase_if(plugged, [id](const FakeRemote &remote) { return remote.id == id; });
}

const FakeRemote *FakeDovraneState::Remote(int id) const
{
    for (const auto &remote : plugged) {
        if (remote.id == id) return &remote;
    }
    return nullptr;
}

int FakeDovraneState::CountCalls(const std::string &call) const
{
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

FakeDovraneState &Fake()
{
    return g_state;
}

void ResetFake()
{
    // Function tables handed out earlier stay usable, since the functions read g_state at each
    // call.
    g_state = FakeDovraneState{};
}

DovraneApi FakeDovraneApi()
{
    DovraneApi api;
// Turns an export such as EnumDevice into api.EnumDevice = FakeEnumDevice, so an export added to
// the list needs a Fake function of that name to compile.
#define FAKE_DOVRANE_ENTRY(result, name, parameters, arguments) api.name = Fake##name;
    DOVRANE_EXPORTS(FAKE_DOVRANE_ENTRY)
#undef FAKE_DOVRANE_ENTRY
    return api;
}

void BindFakeKeyDataActions(DovraneApi &api)
{
// Kept apart from the table above, so a test chooses whether the library has the optional two.
#define FAKE_DOVRANE_ENTRY(result, name, parameters, arguments) api.name = Fake##name;
    DOVRANE_OPTIONAL_EXPORTS(FAKE_DOVRANE_ENTRY)
#undef FAKE_DOVRANE_ENTRY
}

// The link to the remote: the device-change filter, the device check that
// picks, opens and reads a remote, and the three button actions.
#include "velorin_dlg_core.h"

#include "dlg_core_busy_scope.h"

#include "key_data_block.h"
#include "last_error.h"
#include "open_error_message.h"
#include "res/string_table.h"

#include <algorithm>

namespace {

constexpr const char *kCheckName = "CVelorinDlg::DeviceChangeProc";

std::string Text(unsigned id)
{
    const char *text = LoadResourceString(id);
    return text != nullptr ? text : "";
}

// One action's hold of the remote (where the library offers it): the
// transfers made while it lives run as one turn, with no other program's
// transfer between them. Without the hold (an older library, or the lock not
// had in time) each transfer still waits for its own turn.
class KeyDataActionHold {
public:
    explicit KeyDataActionHold(const DovraneApi &api)
        : m_api(api), m_held(HasKeyDataActions(api) && api.BeginKeyDataAction() != 0)
    {}
    ~KeyDataActionHold()
    {
        if (m_held) m_api.EndKeyDataAction();
    }
    KeyDataActionHold(const KeyDataActionHold &) = delete;
    KeyDataActionHold &operator=(const KeyDataActionHold &) = delete;

private:
    const DovraneApi &m_api;
    bool m_held;
};

}  // namespace

void CVelorinDlgCore::LeaveBusy()
{
    if (--m_nBusy > 0) return;
    // Several notifications during one wait collapse into one check; a check
    // that itself waits for the user may collect another, hence the loop.
    while (m_bCheckPending) {
        m_bCheckPending = false;
        ++m_nBusy;
        RunDeviceCheck();
        --m_nBusy;
    }
}

bool CVelorinDlgCore::OnDeviceChange(uint32_t eventType, const void *eventData)
{
    if (eventData == nullptr) return true;
    const auto *header = static_cast<const DEV_BROADCAST_HDR *>(eventData);
    if (header->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE) return true;
    // The path in the broadcast is not consulted: any HID interface coming or
    // going runs a whole check, which finds out what changed.
    if (eventType == DBT_DEVICEARRIVAL || eventType == DBT_DEVICEREMOVECOMPLETE) DeviceChangeProc();
    return true;
}

void CVelorinDlgCore::DeviceChangeProc()
{
    // A notification dispatched by the nested loop of a message box or of the
    // model dialog would otherwise start a second check inside the first (or
    // change the device under a button action): it is deferred instead, and
    // one check runs once the outer call has finished.
    if (m_nBusy > 0) {
        m_bCheckPending = true;
        return;
    }
    BusyScope busy(*this);
    RunDeviceCheck();
}

void CVelorinDlgCore::RunDeviceCheck()
{
    // A negative count means none, like 0.
    int count0 = std::max(0, static_cast<int>(m_api.EnumDevice(ModelNumber(Model::Px10))));
    int count1 = std::max(0, static_cast<int>(m_api.EnumDevice(ModelNumber(Model::Px20))));

    if (count0 == 0 && count1 == 0) {
        if (m_api.IsOpenDevice()) {
            m_api.CloseDevice();
            m_bSlotsFromOpenRemote = false;
        }
        SetDisplayState(DISPLAY_NO_DEVICE);
        return;
    }

    // A remote is open: keep it while it is still listed, else close it and
    // show the no-device view. Another remote present is opened by the next
    // notification, not by this one.
    for (Model model : kModels) {
        if (m_api.IsOpenDeviceModel(ModelNumber(model))) {
            if (m_api.IsPluginDevice(ModelNumber(model))) return;
            m_api.CloseDevice();
            m_bSlotsFromOpenRemote = false;
            SetDisplayState(DISPLAY_NO_DEVICE);
            return;
        }
    }

    if (count0 > 0 && count1 > 0) {
        if (m_host.RunSelectModelDialog() == Model::Px10)
            count1 = 0;
        else
            count0 = 0;
    }

    // One model per check, with no fall-back to the other after a failed open.
    const Model model = count0 > 0 ? Model::Px10 : Model::Px20;
    // Whatever the slots hold now belongs to no remote that is open.
    m_bSlotsFromOpenRemote = false;
    if (!m_api.OpenDevice(ModelNumber(model), 0)) {
        // Read before the window is touched: repainting may change errno.
        const int lastError = CaptureLastError();
        SetDisplayState(DISPLAY_NO_DEVICE);
        m_host.MessageBox(OpenErrorText(m_host, kCheckName, lastError), MessageBoxKind::Ok);
        return;
    }
    SetDisplayState(model == Model::Px10 ? DISPLAY_PX10 : DISPLAY_PX20);
    // A failed read has shown its message; the device stays open.
    if (!LoadKeyValue()) SetDisplayState(DISPLAY_NO_DEVICE);
}

bool CVelorinDlgCore::LoadKeyValue()
{
    BusyScope busy(*this);
    if (!m_api.IsOpenDevice()) return false;
    KeyDataBlock block{};
    if (!m_api.ReadKeyData(block.data())) {
        ShowMessage(Text(IDS_KEY_VALUE_READ_ERROR), MessageBoxKind::Ok);
        return false;
    }
    ApplyKeyDataBlock(block.data());
    m_bSlotsFromOpenRemote = true;
    return true;
}

// Stores the block and reads it back. An acknowledgement alone proves
// nothing: an answer to an earlier request that timed out can arrive while
// the store waits and be taken for its acknowledgement, although the remote
// ignored the store. Only the remote answering with the very block it was
// sent counts as saved; this costs one more exchange per save. Both run in
// one turn, so that no other program's store comes between them.
bool CVelorinDlgCore::WriteAndConfirm(const KeyDataBlock &block)
{
    const KeyDataActionHold hold(m_api);
    if (!m_api.WriteKeyData(block.data())) return false;
    KeyDataBlock held{};
    return m_api.ReadKeyData(held.data()) && held == block;
}

// The model whose factory block restore-defaults writes, or nothing when no
// remote is listed. With a remote open, its own model decides: the presence
// order alone would send the PX-10 block to an open PX-20 whenever a PX-10 is
// also plugged in.
std::optional<Model> CVelorinDlgCore::ChooseDefaultModel() const
{
    for (Model model : kModels) {
        if (m_api.IsOpenDeviceModel(ModelNumber(model))) return model;
    }
    for (Model model : kModels) {
        if (m_api.IsPluginDevice(ModelNumber(model))) return model;
    }
    return std::nullopt;
}

bool CVelorinDlgCore::DefaultKeyValue()
{
    BusyScope busy(*this);
    const std::optional<Model> model = ChooseDefaultModel();
    if (!model) {
        SetDisplayState(DISPLAY_NO_DEVICE);
        return false;
    }
    const KeyDataBlock block = DefaultKeyDataBlock(*model);
    if (ShowMessage(Text(IDS_KEY_VALUE_DEFAULT), MessageBoxKind::YesNo) != IDYES) return false;
    if (!WriteAndConfirm(block)) {
        ShowMessage(Text(IDS_KEY_VALUE_SAVE_ERROR), MessageBoxKind::Ok);
        return false;
    }
    ApplyKeyDataBlock(block.data());
    m_bSlotsFromOpenRemote = true;
    ShowMessage(Text(IDS_KEY_VALUE_SAVE_SUCCESS), MessageBoxKind::Ok);
    return true;
}

bool CVelorinDlgCore::SaveKeyValue()
{
    BusyScope busy(*this);
    // Nothing open, or slots that were never read from the open remote (its
    // read failed, so they hold zeros or an earlier remote's keys): writing
    // them would wipe the remote's own keys. Silent, as with nothing open.
    if (!m_api.IsOpenDevice() || !m_bSlotsFromOpenRemote) return false;
    std::array<KeyCode, kKeyCount> keys{};
    for (int n = 0; n < kKeyCount; ++n)
        keys[n] = g_KeySlots[n].keyCode;
    const KeyDataBlock block = BuildKeyDataBlock(keys);
    const bool written = WriteAndConfirm(block);
    ShowMessage(Text(written ? IDS_KEY_VALUE_SAVE_SUCCESS : IDS_KEY_VALUE_SAVE_ERROR), MessageBoxKind::Ok);
    return written;
}

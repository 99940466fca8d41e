#include "velorin_dlg_core.h"

#include "key_data_block.h"

CVelorinDlgCore::CVelorinDlgCore(const DovraneApi &api, DialogHost &host)
    : m_pKeyHelper(std::make_unique<CKeyHelper>(&m_accel)), m_api(api), m_host(host)
{}

CVelorinDlgCore::~CVelorinDlgCore() = default;

bool CVelorinDlgCore::OnInitDialog()
{
    m_host.PrepareWindow();
    InitState();  // capture disarmed, no slot selected
    m_api.RegisterDeviceNotify(m_host.DeviceNotifyWindow());
    m_bRegistered = true;
    m_host.CreateFonts();
    m_nDisplayState = DISPLAY_NO_DEVICE;  // no picture yet, so no LoadBackground
    m_host.ShowWindowFitted();
    m_host.LoadSlotPictures();
    DeviceChangeProc();
    NoteAccessibleChanges();  // the pictures' "Unknown" labels, with no remote
    m_bInitDone = true;
    m_host.SetTitle(kReadyTitle);
    return true;
}

void CVelorinDlgCore::UnRegisterDeviceNotify()
{
    if (!m_bRegistered) return;
    m_bRegistered = false;
    m_api.UnRegisterDeviceNotify();
}

void CVelorinDlgCore::InitState()
{
    m_bCaptureArmed = false;
    m_nSelSlot = -1;
    // There is no picture yet, so the no-device state is set without a reload.
    m_nDisplayState = DISPLAY_NO_DEVICE;
    NoteCaptureActive();
    NoteAccessibleChanges();
}

void CVelorinDlgCore::SetDisplayState(int nState)
{
    if (m_nDisplayState == nState) return;
    m_nDisplayState = nState;
    // A flash belongs to the boxes of the view that is going.
    m_flashingSlots = 0;
    m_flashKey = 0;
    m_host.LoadBackground(nState);
    NoteAccessibleChanges();  // the boxes' key names are the model's
}

void CVelorinDlgCore::ApplyKeyDataBlock(const uint8_t *block)
{
    const auto keys = DecodeKeyDataBlock(block);
    for (int n = 0; n < kKeyCount; ++n) {
        g_KeySlots[n].keyCode = keys[n].keyCode;
        g_KeySlots[n].strLabel = keys[n].label;
    }
    NoteAccessibleChanges();
}

int CVelorinDlgCore::ShowMessage(const std::string &text, MessageBoxKind kind)
{
    return m_host.MessageBox(m_host.Translate(text), kind);
}

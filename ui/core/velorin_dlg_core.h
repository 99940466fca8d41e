// The decisions of the main window, kept apart from the widget so tests can
// drive them directly: mouse handling, key capture, the device check and the
// three button actions. The Qt widget paints and forwards events here.
#ifndef VELORIN_DLG_CORE_H
#define VELORIN_DLG_CORE_H

#include "dialog_host.h"
#include "dovrane_api.h"
#include "key_code.h"
#include "key_data_block.h"
#include "key_helper.h"
#include "key_message.h"
#include "key_slots.h"
#include "model.h"

#include <cstdint>
#include <memory>
#include <optional>

constexpr int DISPLAY_PX10 = 0;
constexpr int DISPLAY_PX20 = 1;
constexpr int DISPLAY_NO_DEVICE = 3;

// The main window's client area: the size of the remotes' pictures.
constexpr int kClientWidth = 600;
constexpr int kClientHeight = 400;
// Its title until it has initialised (the one a second start looks for), and after.
constexpr const char *kStartTitle = "Velorin";
constexpr const char *kReadyTitle = "Velorin v1.0 Beta";

class CVelorinDlgCore {
public:
    CVelorinDlgCore(const DovraneApi &api, DialogHost &host);
    // Kept by reference: a temporary would dangle.
    CVelorinDlgCore(DovraneApi &&api, DialogHost &host) = delete;
    ~CVelorinDlgCore();

    // The window's start, the same on every platform: the state, the device
    // registration, the fonts, the window shown, the slot pictures, the
    // first device check, then the title. Returns TRUE.
    bool OnInitDialog();
    // Window initialisation: capture disarmed, no slot selected, no-device view.
    void InitState();
    // Cancels the device registration the start made, once.
    void UnRegisterDeviceNotify();
    bool IsRegistered() const { return m_bRegistered; }

    // Sets the DisplayState; reloads the picture only when it changes.
    void SetDisplayState(int nState);

    // Key capture: TRUE when the message is consumed (the dialog never sees it).
    bool PreTranslateMessage(const KeyMessage &msg);

    void OnLButtonDown(POINT point);
    void OnLButtonUp(POINT point);

    // WM_DEVICECHANGE: runs the device check for interface arrivals and removals.
    bool OnDeviceChange(uint32_t eventType, const void *eventData);
    // The device check. Called while another check or a button action waits for
    // the user (a nested loop of a message box or the model dialog), it only
    // notes that a check is due; one check then runs when the outer call ends.
    void DeviceChangeProc();
    bool LoadKeyValue();
    bool DefaultKeyValue();
    bool SaveKeyValue();
    void ApplyKeyDataBlock(const uint8_t *block);

    // Key capture acts on messages only while a key slot (0..5) is selected.
    bool IsCaptureActive() const;
    // True while a device check or a button action is running.
    bool IsBusy() const { return m_nBusy > 0; }

    // Members of the main window (names as the design has them).
    int m_nDisplayState = 3;
    bool m_bCaptureArmed = false;
    int m_nSelSlot = -1;
    std::unique_ptr<CKeyHelper> m_pKeyHelper;
    bool m_bFirstKeyDone = true;
    bool m_bLatched = false;
    ACCEL m_accel{};
    bool m_bInitDone = false;

private:
    bool m_bRegistered = false;  // RegisterDeviceNotify made, UnRegisterDeviceNotify not yet
    class BusyScope;

    void RunDeviceCheck();
    void RunButtonAction(int slot);
    void ResetCombination();
    void StoreCombination();
    std::optional<Model> ChooseDefaultModel() const;
    bool WriteAndConfirm(const KeyDataBlock &block);
    int ShowMessage(const std::string &text, MessageBoxKind kind);
    void LeaveBusy();
    // Tells the host when IsCaptureActive() has changed since it was last told.
    void NoteCaptureActive();

    const DovraneApi &m_api;
    DialogHost &m_host;
    int m_nBusy = 0;
    bool m_bCheckPending = false;
    bool m_bCaptureWasActive = false;  // what the host was last told
    // True while key slots 0..5 hold what was read from, or written to, the
    // remote that is open now (the user's edits on top of it included). A save
    // is refused otherwise: the slots may be zeros or another remote's keys.
    bool m_bSlotsFromOpenRemote = false;
};

#endif

// The decisions of the main window, kept apart from the widget so tests can
// drive them directly: mouse handling, key capture, the device check and the
// three button actions. The Qt widget paints and forwards events here.
#ifndef VELORIN_DLG_CORE_H
#define VELORIN_DLG_CORE_H

#include "dialog_host.h"
#include "dovrane_api.h"
#include "key_code.h"
#include "key_helper.h"
#include "key_message.h"
#include "key_slots.h"

#include <cstdint>
#include <memory>

constexpr int DISPLAY_PX10 = 0;
constexpr int DISPLAY_PX20 = 1;
constexpr int DISPLAY_NO_DEVICE = 3;

class CVelorinDlgCore {
public:
    CVelorinDlgCore(const DovraneApi &api, DialogHost &host);
    ~CVelorinDlgCore();

    // Window initialisation: capture disarmed, no slot selected, no-device view.
    void InitState();

    // Sets the DisplayState; reloads the picture only when it changes.
    void SetDisplayState(int nState);

    // Key capture: TRUE when the message is consumed (the dialog never sees it).
    bool PreTranslateMessage(const KeyMessage &msg);

    void OnLButtonDown(POINT point);
    void OnLButtonUp(POINT point);

    // WM_DEVICECHANGE: runs the device check for interface arrivals and removals.
    bool OnDeviceChange(uint32_t eventType, const void *eventData);
    void DeviceChangeProc();
    bool LoadKeyValue();
    bool DefaultKeyValue();
    bool SaveKeyValue();
    void ApplyKeyDataBlock(const uint8_t *block);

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
    const DovraneApi &m_api;
    DialogHost &m_host;
};

#endif

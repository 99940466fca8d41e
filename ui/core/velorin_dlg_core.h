// The decisions of the main window, kept apart from the widget so tests can
// drive them directly: mouse handling, key capture, the device check and the
// three button actions. The Qt widget paints and forwards events here.
#ifndef VELORIN_DLG_CORE_H
#define VELORIN_DLG_CORE_H

#include "arriving_combination.h"
#include "accessible_text.h"
#include "dialog_host.h"
#include "dovrane_api.h"
#include "key_code.h"
#include "key_data_block.h"
#include "key_helper.h"
#include "key_picker.h"
#include "key_message.h"
#include "key_slots.h"
#include "model.h"
#include "preset_catalog.h"
#include "window_menu.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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

    // Trying the remote: while no key box is selected, a combination that
    // arrives (from the remote's keys or the keyboard) and equals a box's
    // KeyCode makes that box flash while its key is held and for
    // kFlashMilliseconds after (a remote's key is pressed and released at once).
    static constexpr int kFlashMilliseconds = 1000;
    // Bit n set: key slot n is flashing now.
    uint8_t FlashingSlots() const { return m_flashingSlots; }
    // The host's flash timer ran out.
    void OnFlashTimer();
    // The window became, or stopped being, the active one: keys held
    // meanwhile went to another window.
    void OnWindowActiveChanged(bool active);

    // The window's context menu (window_menu.h), opened at `screenPoint`: the
    // host shows it and its file dialogs, the core runs the choice. A preset
    // or an imported profile fills the six boxes as typing would (a save
    // afterwards is allowed exactly when it would be after typing); nothing
    // reaches the remote until Save to Remote. Device checks due meanwhile
    // run once the menu and its dialogs are closed.
    void OnWindowContextMenu(POINT screenPoint);
    // What the menu holds now; reads the preset folders, so a preset added
    // while the window runs shows at once.
    WindowMenu DescribeWindowMenu();
    void RunWindowMenuCommand(int command);
    // Where the presets come from (tests give their own); the program's
    // preset folders otherwise.
    void SetPresetSource(std::function<profiles::PresetCatalog()> source) { m_loadPresets = std::move(source); }
    // Keyboard focus (region_focus.cpp). The focused region is the selected
    // slot, -1 for none.
    int FocusedRegion() const;
    // Focuses a region: a box as a click on it selects it (capture armed); a
    // button takes the focus only, which ends capture as a click on it would.
    void FocusRegion(int region);
    // A key press that capture handed on: Tab and Shift+Tab move the focus,
    // Space or Enter on a focused button runs it as its click does. TRUE when
    // it was used; otherwise the dialog's own handling follows (Enter and Esc
    // end the program). shiftHeld: Shift is down with this press.
    bool OnDialogKey(const KeyMessage &msg, bool shiftHeld);
    // Whether the focused region is to be marked: once the keyboard has moved
    // the focus, as long as a region that takes focus has it.
    bool ShowsFocusMark() const;
    // Where the mark goes: a dotted frame kFocusMarkMargin pixels round the
    // focused region; none while ShowsFocusMark() is false.
    std::optional<RECT> FocusMarkRect() const;

    // The key picker (key_picker.cpp): selects the box as a click does and
    // stores the combination as typing it would (label, KeyCode, latched).
    void ApplyPickedCombination(int slot, const PickedCombination &picked);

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
    // A key message while capture is not active: the boxes holding the
    // combination it completes flash.
    void ObserveArrivingKey(const KeyMessage &msg);
    void EndFlash();
    // The model whose picture and boxes are shown, or none (no-device view).
    std::optional<Model> ShownModel() const;
    void ImportProfileInto(Model model);
    void ExportProfileOf(Model model);
    // Fills the six boxes from a profile's block, as typing would.
    void FillBoxes(const KeyDataBlock &block);
    // Tells the host which regions' accessible names and which focus changed
    // since it was last told (accessible_text.cpp).
    void NoteAccessibleChanges();
    // The Menu key or Shift+F10 on a focused box: the box keeps what it held
    // before the keys went down, and the host opens the box's menu.
    bool OpenBoxMenuFromKey(const KeyMessage &msg);

    const DovraneApi &m_api;
    DialogHost &m_host;
    int m_nBusy = 0;
    bool m_bCheckPending = false;
    bool m_bCaptureWasActive = false;  // what the host was last told
    bool m_bKeyboardCues = false;  // the keyboard has moved the focus
    AccessibleNames m_names;  // what the host was last told
    int m_nFocusAnnounced = -1;
    // After a box menu key the releases of the keys that opened it are handed
    // on until the next press: they must not rewrite the box.
    bool m_bSkipReleases = false;
    // The box's contents when the current combination began, for a box menu
    // key typed after a modifier (Shift+F10) has already shown in the label.
    struct SlotBefore {
        int slot = -1;
        KeyCode code{};
        std::string label;
    } m_before;
    // True while key slots 0..5 hold what was read from, or written to, the
    // remote that is open now (the user's edits on top of it included). A save
    // is refused otherwise: the slots may be zeros or another remote's keys.
    bool m_bSlotsFromOpenRemote = false;
    ArrivingCombination m_arriving;
    uint8_t m_flashingSlots = 0;
    uint32_t m_flashKey = 0;  // the held key whose press started the flash; 0 once released
    std::function<profiles::PresetCatalog()> m_loadPresets;
    // The presets of the last menu described, which its commands number.
    std::vector<profiles::Preset> m_menuPresets;
};

#endif

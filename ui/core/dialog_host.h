// What the window's logic asks of the widget that shows it.
#ifndef VELORIN_DIALOG_HOST_H
#define VELORIN_DIALOG_HOST_H

#include "Dovrane.h"  // DOVRANE_WINDOW
#include "model.h"
#include "win32_names.h"  // IDOK, IDCANCEL, IDYES, IDNO, POINT
#include "window_menu.h"

#include <optional>
#include <string>

enum class MessageBoxKind {
    Ok,  // one OK button, exclamation icon
    YesNo,  // Yes and No, question icon
};

class DialogHost {
public:
    virtual ~DialogHost() = default;
    // Replaces the background picture for a DisplayState and repaints everything.
    virtual void LoadBackground(int nState) = 0;
    // Repaints the whole client area (InvalidateRect with erase).
    virtual void Invalidate() = 0;
    // Shows a modal message box owned by the window; returns IDOK, IDYES or IDNO.
    virtual int MessageBox(const std::string &text, MessageBoxKind kind) = 0;
    // A message's English text (the source) in the user's language; itself
    // where it has no translation.
    virtual std::string Translate(const std::string &text) { return text; }
    // Runs the model selection dialog modally and returns its m_nSelModel.
    virtual Model RunSelectModelDialog() = 0;
    // Key capture became active (a key slot was selected) or ended (a button
    // was pressed, or the window was initialised). A front end that takes the
    // whole keyboard while capturing starts or stops doing so here.
    virtual void OnCaptureActiveChanged(bool /*active*/) {}
    // (Re)starts the one-shot timer that ends a box's flash: the window calls
    // CVelorinDlgCore::OnFlashTimer when it runs out.
    virtual void StartFlashTimer(int milliseconds) = 0;
    // Tells a screen reader which box answered a key (the boxes are slots
    // 0..5; `text` says it in words).
    virtual void AnnounceFlash(int slot, const std::string &text) = 0;
    // Shows the window's context menu at a point of the screen and returns
    // the command of the item chosen (kWindowMenuNothing when none was).
    virtual int ShowWindowMenu(const WindowMenu &menu, POINT screenPoint) = 0;
    // The platform's own file dialogs for a profile: the file chosen (a UTF-8
    // path), or nothing when the person cancelled. Saving offers `suggestedName`.
    virtual std::optional<std::string> ChooseProfileToImport() = 0;
    virtual std::optional<std::string> ChooseProfileToExport(const std::string &suggestedName) = 0;
    // Accessibility: the keyboard focus moved to a region (-1: none), so its
    // focused and selected states changed; a region's accessible name changed
    // (a capture, a load, a restore, a picked key, another model's picture).
    virtual void OnRegionFocusChanged(int /*region*/) {}
    virtual void OnRegionNameChanged(int /*region*/) {}
    // The Menu key or Shift+F10 on a focused box: open its context menu.
    virtual void OpenBoxMenu(int /*slot*/) {}

    // The window's start (CVelorinDlgCore::OnInitDialog), step by step in the
    // order the core calls them. The platform's own preparations (its icon,
    // its key capture) come first.
    virtual void PrepareWindow() {}
    // The window whose handle the device notifications go to.
    virtual DOVRANE_WINDOW DeviceNotifyWindow() { return nullptr; }
    // The label and message fonts, at their cell heights (SceneFontCellHeight).
    virtual void CreateFonts() {}
    // Fits the client area to the picture size (kClientWidth x kClientHeight),
    // centres the window and shows it. The window paints first only once the
    // start has returned to the message loop, after the first device check
    // (unless that check puts a box or the model dialog over it).
    virtual void ShowWindowFitted() {}
    // The slot pictures (LoadSlotBitmaps): every key slot shows "Unknown".
    virtual void LoadSlotPictures() {}
    virtual void SetTitle(const char * /*title*/) {}
};

#endif

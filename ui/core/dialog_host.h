// What the window's logic asks of the widget that shows it.
#ifndef VELORIN_DIALOG_HOST_H
#define VELORIN_DIALOG_HOST_H

#include "model.h"
#include "win32_names.h"  // IDOK, IDCANCEL, IDYES, IDNO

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
    // Runs the model selection dialog modally and returns its m_nSelModel.
    virtual Model RunSelectModelDialog() = 0;
    // Key capture became active (a key slot was selected) or ended (a button
    // was pressed, or the window was initialised). A front end that takes the
    // whole keyboard while capturing starts or stops doing so here.
    virtual void OnCaptureActiveChanged(bool /*active*/) {}
    // Accessibility: the keyboard focus moved to a region (-1: none), so its
    // focused and selected states changed; a region's accessible name changed
    // (a capture, a load, a restore, a picked key, another model's picture).
    virtual void OnRegionFocusChanged(int /*region*/) {}
    virtual void OnRegionNameChanged(int /*region*/) {}
    // The Menu key or Shift+F10 on a focused box: open its context menu.
    virtual void OpenBoxMenu(int /*slot*/) {}
};

#endif

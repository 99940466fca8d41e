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
    // Told each time key capture starts or ends (a key slot selected, or a
    // button or nothing selected), so a front end can take the whole keyboard
    // from the desktop only while capture is active.
    virtual void OnCaptureActiveChanged(bool active) { (void)active; }
};

#endif

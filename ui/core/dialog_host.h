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
    // A message's English text (the source) in the user's language; itself
    // where it has no translation.
    virtual std::string Translate(const std::string &text) { return text; }
    // Runs the model selection dialog modally and returns its m_nSelModel.
    virtual Model RunSelectModelDialog() = 0;
    // Key capture became active (a key slot was selected) or ended (a button
    // was pressed, or the window was initialised). A front end that takes the
    // whole keyboard while capturing starts or stops doing so here.
    virtual void OnCaptureActiveChanged(bool /*active*/) {}
};

#endif

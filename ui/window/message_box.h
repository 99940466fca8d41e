// The program's message boxes: caption = application name, fixed icons and
// buttons, answered with the dialog result ids the window's logic expects.
#ifndef VELORIN_MESSAGE_BOX_H
#define VELORIN_MESSAGE_BOX_H

#include <QString>

#include <functional>

class QWidget;

enum class MessageIcon {
    Error,  // start-up failures
    Exclamation,  // OK boxes of the window
    Question,  // Yes/No boxes
};

enum class MessageButtons {
    Ok,
    YesNo,
};

struct MessageBoxRequest {
    QWidget *owner;  // nullptr: no owner window
    QString caption;
    QString text;
    MessageIcon icon;
    MessageButtons buttons;
};

// Shows a modal box and returns IDOK, IDYES or IDNO. The caption is the
// application name, which Qt takes from the executable's file name.
int ShowMessageBox(QWidget *owner, const QString &text, MessageIcon icon, MessageButtons buttons);

// Tests answer boxes through this instead of a person; an empty hook shows real boxes.
using MessageBoxHook = std::function<int(const MessageBoxRequest &)>;
void SetMessageBoxHook(MessageBoxHook hook);

#endif

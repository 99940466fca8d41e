/*
 * Packs the caller's arguments and the application name into one request, which goes either to the
 * installed hook or to a real modal QMessageBox. The hook's return value is passed on unchanged,
 * while the real box's answer is translated into a dialog id.
 */
#include "message_box.h"

#include "dialog_host.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {

// Built on first use, so it is ready even for a hook set during static initialisation.
MessageBoxHook &Hook()
{
    static MessageBoxHook hook;
    return hook;
}

QMessageBox::Icon ToQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

int ShowRealBox(const MessageBoxRequest &request)
{
    const bool yesNo = request.buttons == MessageButtons::YesNo;
    QMessageBox box(ToQtIcon(request.icon), request.caption, request.text,
                    yesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok, request.owner);
    box.setObjectName(QStringLiteral("velorinMessageBox"));
    if (yesNo) {
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    }
    const int answer = box.exec();
    // An OK box gives IDOK however it was closed; in a Yes/No box everything but Yes, Esc
    // included, gives IDNO.
    if (!yesNo) return IDOK;
    return answer == QMessageBox::Yes ? IDYES : IDNO;
}

}  // namespace

int ShowMessageBox(QWidget *owner, const QString &text, MessageIcon icon, MessageButtons buttons)
{
    const MessageBoxRequest request{owner, QCoreApplication::applicationName(), text, icon, buttons};
    if (Hook()) return Hook()(request);
    return ShowRealBox(request);
}

void SetMessageBoxHook(MessageBoxHook hook)
{
    Hook() = std::move(hook);
}

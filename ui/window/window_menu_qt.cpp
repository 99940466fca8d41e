// The window's own context menu on Qt and its file dialogs: a QMenu built
// from what the core describes, and Qt's file dialogs (the desktop's own
// where the platform offers them).
#include "velorin_dlg.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

namespace {

// Two filters separated by ";;". A dialog starts on the first, so other files stay hidden until
// the user switches.
const QString kProfileFilter = QStringLiteral("Velorin profiles (*.json);;All files (*)");

// The click handler writes through the reference to chosen, so that variable must outlive the
// menu. The command is copied into the handler, which therefore doesn't depend on the item
// afterwards.
QAction *AddItem(QMenu &menu, const WindowMenuItem &item, int &chosen)
{
    QAction *action = menu.addAction(QString::fromStdString(item.text));
    action->setEnabled(item.enabled);
    if (!item.description.empty()) action->setToolTip(QString::fromStdString(item.description));
    const int command = item.command;
    QObject::connect(action, &QAction::triggered, &menu, [&chosen, command] { chosen = command; });
    return action;
}

}  // namespace

// True means the event led to a menu request to the core; false means no menu was asked for, and
// the caller decides what becomes of the event.
bool CVelorinDlg::ShowWindowMenuFor(const QContextMenuEvent &event)
{
    if (event.reason() == QContextMenuEvent::Keyboard) {
        // While a capture is active the menu key must not open the menu, so this comes before
        // anything else is done with it.
        if (m_core.IsCaptureActive()) return false;
        OpenWindowMenuFromKeyboard();
        return true;
    }
    // On a box a right click is about that box; elsewhere about the window.
    if (IsOnShownBox(event.pos())) return false;
    const QPoint global = event.globalPos();
    m_core.OnWindowContextMenu(POINT{global.x(), global.y()});
    return true;
}

void CVelorinDlg::OpenWindowMenuFromKeyboard()
{
    // A key press has no pointer position of its own to go by, so the menu opens at the middle of
    // the window.
    const QPoint global = mapToGlobal(rect().center());
    m_core.OnWindowContextMenu(POINT{global.x(), global.y()});
}

bool CVelorinDlg::IsOnShownBox(QPoint point) const
{
    // The hit test alone is not enough: a slot counts only in the two display states below, and
    // only from 0 to kKeyCount - 1.
    const int slot = HitTestSlot(POINT{point.x(), point.y()});
    const bool boxesShown = m_core.m_nDisplayState == DISPLAY_PX10 || m_core.m_nDisplayState == DISPLAY_PX20;
    return boxesShown && slot >= 0 && slot < kKeyCount;
}

int CVelorinDlg::ShowWindowMenu(const WindowMenu &menu, POINT screenPoint)
{
    const ModalScope modal(*this);
    // Stays as it is when the menu is dismissed without a choice, so the caller can tell that from
    // a command.
    int chosen = kWindowMenuNothing;
    QMenu popup(this);
    QMenu *presets = popup.addMenu(QString::fromStdString(menu.presetsText));
    presets->setEnabled(menu.presetsEnabled);
    presets->setToolTipsVisible(true);
    if (menu.presets.empty()) presets->addAction(QString::fromStdString(menu.noPresetsText))->setEnabled(false);
    for (const WindowMenuItem &item : menu.presets)
        AddItem(*presets, item, chosen);
    popup.addSeparator();
    AddItem(popup, menu.importItem, chosen);
    AddItem(popup, menu.exportItem, chosen);
    // Announced from inside the menu's own loop, once it is up.
    QTimer::singleShot(0, &popup, [this, &popup] { emit windowMenuShown(&popup); });
    // Blocks until the menu closes. The handler of a clicked item has run by then, so chosen is
    // final.
    popup.exec(QPoint(screenPoint.x, screenPoint.y));
    return chosen;
}

std::optional<std::string> CVelorinDlg::ChooseProfileToImport()
{
    const ModalScope modal(*this);
    std::optional<QString> file;
    // When set, this function replaces the dialog; its answer goes through the same checks below.
    if (m_chooseProfileFile) {
        file = m_chooseProfileFile(ProfileDialog::Import, QString());
    } else {
        QFileDialog dialog(this, QStringLiteral("Import profile"), m_profileFolder, kProfileFilter);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            file = dialog.selectedFiles().constFirst();
    }
    // No value and an empty path both count as cancelled, and leave the remembered folder
    // unchanged.
    if (!file || file->isEmpty()) return std::nullopt;
    // Shared with export: after picking /a/b/x.json, the next dialog of either kind opens in /a/b.
    m_profileFolder = QFileInfo(*file).absolutePath();
    return file->toStdString();
}

std::optional<std::string> CVelorinDlg::ChooseProfileToExport(const std::string &suggestedName)
{
    const ModalScope modal(*this);
    const QString suggested = QString::fromStdString(suggestedName);
    std::optional<QString> file;
    if (m_chooseProfileFile) {
        file = m_chooseProfileFile(ProfileDialog::Export, suggested);
    } else {
        QFileDialog dialog(this, QStringLiteral("Export profile"), m_profileFolder, kProfileFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Added when the typed name has no suffix: "desk" becomes "desk.json".
        dialog.setDefaultSuffix(QStringLiteral("json"));
        dialog.selectFile(suggested);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            file = dialog.selectedFiles().constFirst();
    }
    if (!file || file->isEmpty()) return std::nullopt;
    m_profileFolder = QFileInfo(*file).absolutePath();
    return file->toStdString();
}

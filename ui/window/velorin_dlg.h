// The program's one window: the picture of the connected remote with its six
// key label boxes and three buttons, or the no-device view. The decisions
// (mouse, key capture, device check, button actions) live in CVelorinDlgCore;
// this widget loads the pictures, paints, and forwards events to it.
#ifndef VELORIN_DLG_H
#define VELORIN_DLG_H

#include "dialog_host.h"
#include "dovrane_api.h"
#include "velorin_dlg_core.h"

#include <QDialog>
#include <QFont>
#include <QIcon>
#include <QPixmap>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class DesktopKeyboard;
class KeyCaptureFilter;
class KeyPickerDlg;
class QContextMenuEvent;
class QLabel;
class QMenu;
class QTimer;
class QtNotifyWindow;
class WaylandKeymapWatch;

class CVelorinDlg : public QDialog, public DialogHost {
    Q_OBJECT
public:
    explicit CVelorinDlg(const DovraneApi &api, QWidget *parent = nullptr);
    // The window keeps a reference to the bound exports: a temporary would dangle.
    CVelorinDlg(DovraneApi &&api, QWidget *parent = nullptr) = delete;
    ~CVelorinDlg() override;

    // Initialises the window, runs it until Enter, Esc or the close box ends
    // it, then tears it down (the device is closed). Returns IDOK or IDCANCEL.
    int DoModal();

    // Steps of the window's life, public so tests can run them one by one.
    bool OnInitDialog();
    void OnDestroy();

    // DialogHost
    void LoadBackground(int nState) override;
    void Invalidate() override;
    int MessageBox(const std::string &text, MessageBoxKind kind) override;
    std::string Translate(const std::string &text) override;
    Model RunSelectModelDialog() override;
    void OnCaptureActiveChanged(bool active) override;
    void OnRegionFocusChanged(int region) override;
    void OnRegionNameChanged(int region) override;
    void OpenBoxMenu(int slot) override;

    // A click on a region's centre, as the mouse would make it.
    void ClickRegion(int region);
    // The box's context menu ("Choose key…") at a global position, and the
    // key picker for a box (velorin_dlg_box_menu.cpp).
    void ShowBoxMenu(int slot, QPoint globalPos);
    void RunKeyPicker(int slot);
    void PrepareWindow() override;
    DOVRANE_WINDOW DeviceNotifyWindow() override;
    void CreateFonts() override;
    void ShowWindowFitted() override;
    void LoadSlotPictures() override;
    void SetTitle(const char *title) override;
    void StartFlashTimer(int milliseconds) override;
    void AnnounceFlash(int slot, const std::string &text) override;
    int ShowWindowMenu(const WindowMenu &menu, POINT screenPoint) override;
    std::optional<std::string> ChooseProfileToImport() override;
    std::optional<std::string> ChooseProfileToExport(const std::string &suggestedName) override;

    // Replaces the platform's file dialogs for profiles (tests answer with a
    // file of their own, or nothing for a cancel).
    enum class ProfileDialog {
        Import,
        Export
    };
    using ProfileFileChooser = std::function<std::optional<QString>(ProfileDialog dialog, const QString &suggested)>;
    void SetProfileFileChooser(ProfileFileChooser chooser) { m_chooseProfileFile = std::move(chooser); }

    // Replaces the platform's way of taking the keyboard from the desktop
    // (tests pass a recording one); call before OnInitDialog.
    using DesktopKeyboardFactory =
        std::function<std::unique_ptr<DesktopKeyboard>(QWidget *window, std::function<void(const QString &)> report)>;
    void SetDesktopKeyboardFactory(DesktopKeyboardFactory factory);
    // The short note shown in the window when the desktop keeps its shortcuts.
    const QLabel *KeyboardHint() const { return m_keyboardHint; }
    // What the window last told a screen reader about a box that answered a key.
    const QString &LastFlashAnnouncement() const { return m_lastFlashAnnouncement; }

    CVelorinDlgCore &Core() { return m_core; }
    const QPixmap *Background() const { return m_pBackground.get(); }
    // The picture set the window draws with (res/picture_scale.h).
    int PictureScale() const { return m_pictureScale; }
    const QFont &LabelFont() const { return m_fontLabel; }
    const QFont &MessageFont() const { return m_fontMessage; }

    static constexpr int kClientWidth = ::kClientWidth;
    static constexpr int kClientHeight = ::kClientHeight;

signals:
    // Emitted when the model selection dialog is up (tests answer it).
    void selectModelDialogShown(QDialog *dialog);
    // Emitted when the window's context menu is up (tests answer it).
    void windowMenuShown(QMenu *menu);
    // Emitted when a box's menu or the key picker is up (tests answer them).
    void boxMenuShown(QMenu *menu);
    void keyPickerShown(KeyPickerDlg *dialog);

protected:
    bool event(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void FitWindowToBackground();
    // Picks the picture set again when the window's device pixel ratio changed.
    void FollowScreenDensity();
    void CentreOnScreen();
    // Takes the keyboard from the desktop while capture is active and this
    // window is active, shown and not covered by one of its modal boxes;
    // gives it back otherwise.
    void UpdateDesktopKeyboard();
    void ShowKeyboardHint(const QString &text);
    // Tab, Shift+Tab, and Space or Enter on a focused button, when key
    // capture has handed them on; true when used.
    bool HandleDialogKey(const QKeyEvent &event);
    // A box's context menu for this event, if it is on a box (or, from the
    // keyboard, a box has the focus); false: not a box's.
    bool ShowBoxMenuFor(const QContextMenuEvent &event);
    // Runs body with the window marked as covered by a modal box or menu.
    void RunModal(const std::function<void()> &body);
    // The window's own context menu (window_menu_qt.cpp): a right click
    // outside the boxes, or the Menu key while no box is selected. False when
    // the event is not the window's (a right click on a box, the Menu key
    // while a box records).
    bool ShowWindowMenuFor(const QContextMenuEvent &event);
    // From the Menu key or Shift+F10 while no box is selected: the menu opens
    // over the window's middle.
    void OpenWindowMenuFromKeyboard();
    // Whether a point of the client area lies on a key box that is shown.
    bool IsOnShownBox(QPoint point) const;
    // A message box, the model dialog, the context menu or a file dialog is
    // up for its lifetime: the desktop gets its keyboard back meanwhile (the
    // box is a window of its own).
    class ModalScope {
    public:
        explicit ModalScope(CVelorinDlg &dlg) : m_dlg(dlg)
        {
            ++m_dlg.m_nModal;
            m_dlg.UpdateDesktopKeyboard();
        }
        ~ModalScope()
        {
            --m_dlg.m_nModal;
            m_dlg.UpdateDesktopKeyboard();
        }
        ModalScope(const ModalScope &) = delete;
        ModalScope &operator=(const ModalScope &) = delete;

    private:
        CVelorinDlg &m_dlg;
    };

    const DovraneApi &m_api;
    CVelorinDlgCore m_core;
    QFont m_fontLabel;
    QFont m_fontMessage;
    std::unique_ptr<QPixmap> m_pBackground;
    int m_pictureScale = 1;
    QIcon m_hIcon;
    std::unique_ptr<QtNotifyWindow> m_notifyWindow;
    std::unique_ptr<KeyCaptureFilter> m_keyFilter;
    DesktopKeyboardFactory m_makeDesktopKeyboard;
    std::unique_ptr<DesktopKeyboard> m_desktopKeyboard;
    std::unique_ptr<WaylandKeymapWatch> m_keymapWatch;  // Wayland only
    QLabel *m_keyboardHint = nullptr;  // a child, deleted with the window
    QTimer *m_flashTimer = nullptr;  // a child: ends a box's flash
    QString m_lastFlashAnnouncement;
    ProfileFileChooser m_chooseProfileFile;
    QString m_profileFolder;  // where the last profile dialog ended, for this run only
    int m_nAccessibleFocus = -1;  // the region assistive technology was told of
    int m_nModal = 0;  // message boxes and model dialogs open over the window
    bool m_bDestroyed = false;
};

// A font of the platform's sans-serif face ("MS Shell Dlg" where it exists)
// whose character cell (ascent + descent) is at most cellHeight pixels, as a
// positive font height asks for.
QFont MakeCellHeightFont(int cellHeight);

#endif

// The program's one window on Windows: the picture of the connected remote with
// its six key label boxes and three buttons, or the no-device view. The
// decisions live in CVelorinDlgCore; this window loads the pictures, draws the
// core's scene, and forwards mouse, key and device messages to it.
#ifndef VELORIN_VELORIN_WND_H
#define VELORIN_VELORIN_WND_H

#include "dialog_host.h"
#include "dovrane_api.h"
#include "keyboard_hook.h"
#include "velorin_dlg_core.h"
#include "win_accessible.h"
#include "win_picture.h"

#include <memory>
#include <string>
#include <vector>

// <windows.h> makes MessageBox a macro for MessageBoxA, in DialogHost and here alike.

// The window's fonts: a positive height asks for the whole character cell, as
// the design's fonts do (18 for the key labels, 30 for the no-device text).
HFONT MakeCellHeightFont(int cellHeight);

class CVelorinWnd : public DialogHost, private AccessibleRegions {
public:
    explicit CVelorinWnd(const DovraneApi &api);
    CVelorinWnd(DovraneApi &&api) = delete;  // kept by reference: a temporary would dangle
    ~CVelorinWnd() override;
    CVelorinWnd(const CVelorinWnd &) = delete;
    CVelorinWnd &operator=(const CVelorinWnd &) = delete;

    // Creates and shows the window and runs it until Enter, Esc or the close
    // box ends it; the device is closed afterwards.
    void Run();

    HWND Handle() const { return m_hWnd; }

    // DialogHost
    void LoadBackground(int nState) override;
    void Invalidate() override;
    int MessageBox(const std::string &text, MessageBoxKind kind) override;
    std::string Translate(const std::string &text) override;
    Model RunSelectModelDialog() override;
    void OnCaptureActiveChanged(bool active) override;
    void StartFlashTimer(int milliseconds) override;
    void AnnounceFlash(int slot, const std::string &text) override;
    int ShowWindowMenu(const WindowMenu &menu, POINT screenPoint) override;
    std::optional<std::string> ChooseProfileToImport() override;
    std::optional<std::string> ChooseProfileToExport(const std::string &suggestedName) override;
    void OnRegionFocusChanged(int region) override;
    void OnRegionNameChanged(int region) override;
    void OpenBoxMenu(int slot) override;
    DOVRANE_WINDOW DeviceNotifyWindow() override;
    void CreateFonts() override;
    void ShowWindowFitted() override;
    void LoadSlotPictures() override;
    void SetTitle(const char *title) override;

    // The window class, found by a second start to bring this window forward.
    static const char *const kClassName;
    static constexpr int kClientWidth = ::kClientWidth;
    static constexpr int kClientHeight = ::kClientHeight;

private:
    // The keyboard hook stays out meanwhile: while a message box, dialog or
    // menu of the window is up the keyboard belongs to it, and while the
    // device check talks to the remote the thread does not answer for
    // seconds, which would hold up every key on the desktop (and Windows
    // takes out a hook that is that slow).
    class HookPause {
    public:
        explicit HookPause(CVelorinWnd &wnd) : m_wnd(wnd)
        {
            ++m_wnd.m_nHookPauses;
            m_wnd.UpdateKeyboardHook();
        }
        ~HookPause()
        {
            --m_wnd.m_nHookPauses;
            m_wnd.UpdateKeyboardHook();
        }
        HookPause(const HookPause &) = delete;
        HookPause &operator=(const HookPause &) = delete;

    private:
        CVelorinWnd &m_wnd;
    };

    // AccessibleRegions
    std::string AccessibleWindowDescription() const override;
    int AccessibleRegionCount() const override;
    AccessibleRegion DescribeAccessibleRegion(int region) const override;
    int AccessibleRegionAt(POINT client) const override;
    void FocusAccessibleRegion(int region) override;
    void DoAccessibleDefaultAction(int region) override;

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool Create();
    // The window's outer size for a client area of the design's size on a screen of `dpi`.
    static SIZE FrameSizeForDpi(int dpi);
    // Lays the window out for a screen of `dpi`: size, fonts, picture set.
    void OnDpiChanged(int dpi, const RECT *suggested);
    void OnDestroy();
    void OnPaint();
    // Key capture before dispatch: true when the core consumed the message.
    bool PreTranslateMessage(const MSG &msg);
    // Puts the keyboard hook in while capture is active, the window is the
    // active, restored window, no message box or dialog of its own is up and
    // no device check is running; takes it out otherwise.
    void UpdateKeyboardHook();
    // WM_CONTEXTMENU (window_menu_win.cpp): a right click outside the boxes,
    // or the Menu key or Shift+F10 while no box is selected, opens the
    // window's menu. False when the message is not the window's (a right
    // click on a box, the keys while a box records).
    bool OnWindowContextMenu(LPARAM lParam);
    bool IsOnShownBox(POINT screenPoint) const;
    // A key press that capture handed on: Tab, and Space or Enter on a
    // focused button (true), or Enter and Esc, which end the program.
    void OnKeyDown(const MSG &msg);
    // WM_CONTEXTMENU: true when the point (or, from the keyboard, the
    // focused region) is a box's, whose menu then ran.
    bool OnContextMenu(LPARAM lParam);
    // The box's menu at a screen point, then the key picker if chosen.
    void RunBoxMenu(int slot, POINT screen);
    // Raises the accessibility events noted since the last call.
    void RaiseAccessibleEvents();
    void NoteAccessibleEvent(DWORD event, LONG childId);

    const DovraneApi &m_api;
    CVelorinDlgCore m_core;
    HWND m_hWnd = nullptr;
    HFONT m_fontLabel = nullptr;
    HFONT m_fontMessage = nullptr;
    HICON m_hIcon = nullptr;
    WinPicture m_background;
    int m_dpi = 96;  // of the window's screen (the pictures are for it); the layout is designed at 96
    std::unique_ptr<WinAccessibleHost> m_accessible;
    // Accessibility events wait for the window's own message loop: the core
    // may note them inside the keyboard hook, which must answer at once.
    struct AccessibleEvent {
        DWORD event;
        LONG childId;
    };
    std::vector<AccessibleEvent> m_accessibleEvents;
    int m_nSelectionAnnounced = -1;  // the box a selection event was raised for
    bool m_bActive = false;  // the active window, not minimised (WM_ACTIVATE)
    int m_nHookPauses = 0;  // boxes, dialogs and device checks under way (HookPause)
    // After m_core, so it goes first: its procedure calls into the core.
    KeyboardHook m_keyboardHook{[this](const KeyMessage &key) { return m_core.PreTranslateMessage(key); }};
};

#endif

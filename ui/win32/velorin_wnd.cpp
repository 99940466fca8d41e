#include "velorin_wnd.h"

#include "res/resource_ids.h"
#include "select_model_wnd.h"
#include "wide_text.h"
#include "win_slot_bitmap.h"
#include "window_scene.h"

namespace {

constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// The timer that ends a key box's flash.
constexpr UINT_PTR kFlashTimerId = 1;
// Bit 30 of a key message's lParam: the key was already down (auto-repeat).
constexpr LPARAM kPreviousStateBit = LPARAM{1} << 30;

// A positive height asks for the whole character cell, as the design's fonts do.
HFONT MakeCellHeightFont(int cellHeight)
{
    return CreateFontA(cellHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Shell Dlg");
}

bool IsKeyMessage(UINT message)
{
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace

const char *const CVelorinWnd::kClassName = "VelorinMainWindow";

CVelorinWnd::CVelorinWnd(const DovraneApi &api) : m_api(api), m_core(api, *this)
{}

CVelorinWnd::~CVelorinWnd()
{
    OnDestroy();
    if (m_hWnd) DestroyWindow(m_hWnd);
}

bool CVelorinWnd::Create()
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    m_hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDR_MAINFRAME));
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = m_hIcon;
    windowClass.hIconSm = m_hIcon;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassExA(&windowClass);  // fails harmlessly when already registered

    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    m_hWnd = CreateWindowExA(0, kClassName, kStartTitle, kWindowStyle, x, y, width, height, nullptr, nullptr, instance,
                             this);
    return m_hWnd != nullptr;
}

DOVRANE_WINDOW CVelorinWnd::DeviceNotifyWindow()
{
    return m_hWnd;
}

void CVelorinWnd::CreateFonts()
{
    m_fontLabel = MakeCellHeightFont(SceneFontCellHeight(SceneFont::Label));
    m_fontMessage = MakeCellHeightFont(SceneFontCellHeight(SceneFont::Message));
}

void CVelorinWnd::ShowWindowFitted()
{
    // Create made the client area the picture's size, centred.
    ShowWindow(m_hWnd, SW_SHOW);
    SetForegroundWindow(m_hWnd);
}

void CVelorinWnd::LoadSlotPictures()
{
    LoadSlotBitmaps();
}

void CVelorinWnd::SetTitle(const char *title)
{
    SetWindowTextA(m_hWnd, title);
}

void CVelorinWnd::OnDestroy()
{
    m_keyboardHook.Remove();
    if (!m_core.IsRegistered()) return;
    m_api.CloseDevice();
    // The registration goes before the library can be unloaded.
    m_core.UnRegisterDeviceNotify();
    DeleteSlotBitmaps();
    DeletePicture(m_background);
    for (HFONT *font : {&m_fontLabel, &m_fontMessage}) {
        if (*font) DeleteObject(*font);
        *font = nullptr;
    }
}

void CVelorinWnd::Run()
{
    if (!Create()) return;
    m_core.OnInitDialog();
    MSG msg;
    while (m_hWnd && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (PreTranslateMessage(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    OnDestroy();
}

bool CVelorinWnd::PreTranslateMessage(const MSG &msg)
{
    // While the hook is in it has given capture every key already; what it
    // handed on is for the window's own handling.
    if (m_keyboardHook.IsInstalled()) return false;
    if (!IsKeyMessage(msg.message) || (msg.hwnd != m_hWnd && !IsChild(m_hWnd, msg.hwnd))) return false;
    const KeyMessage key{msg.message, static_cast<uint32_t>(msg.wParam), (msg.lParam & kPreviousStateBit) != 0};
    return m_core.PreTranslateMessage(key);
}

void CVelorinWnd::UpdateKeyboardHook()
{
    const bool wanted = m_hWnd && m_core.IsCaptureActive() && m_bActive && m_nHookPauses == 0 && !IsIconic(m_hWnd);
    if (!wanted) {
        m_keyboardHook.Remove();
        return;
    }
    // Refused, the window still captures what reaches it through its own
    // messages (without the desktop's shortcuts); the next activation or
    // click tries again.
    m_keyboardHook.Install(m_hWnd);
}

void CVelorinWnd::StartFlashTimer(int milliseconds)
{
    // Setting the timer again restarts it.
    if (m_hWnd) SetTimer(m_hWnd, kFlashTimerId, static_cast<UINT>(milliseconds), nullptr);
}

void CVelorinWnd::AnnounceFlash(int, const std::string &)
{
    // An alert on the window's client area: a screen reader reads it out.
    if (m_hWnd) NotifyWinEvent(EVENT_SYSTEM_ALERT, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
}

void CVelorinWnd::OnCaptureActiveChanged(bool)
{
    UpdateKeyboardHook();
}

LRESULT CALLBACK CVelorinWnd::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *create = reinterpret_cast<CREATESTRUCTA *>(lParam);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<CVelorinWnd *>(create->lpCreateParams)->m_hWnd = hwnd;
    }
    auto *self = reinterpret_cast<CVelorinWnd *>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcA(hwnd, message, wParam, lParam);
    return self->OnMessage(message, wParam, lParam);
}

LRESULT CVelorinWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND hwnd = m_hWnd;
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills every pixel
    case WM_LBUTTONDOWN:
        SetCapture(hwnd);  // the release comes here even outside the window
        m_core.OnLButtonDown(PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        ReleaseCapture();
        m_core.OnLButtonUp(PointOf(lParam));
        return 0;
    case WM_ACTIVATE:
        m_bActive = LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0;
        m_core.OnWindowActiveChanged(m_bActive);
        UpdateKeyboardHook();
        return DefWindowProcA(hwnd, message, wParam, lParam);  // gives the window the keyboard focus
    case WM_SIZE:
        UpdateKeyboardHook();  // minimised or restored
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
        // Reached only when key capture did not take the key: Enter and Esc end the program.
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) DestroyWindow(hwnd);
        return 0;
    case WM_DEVICECHANGE: {
        const HookPause pause(*this);
        m_core.OnDeviceChange(static_cast<uint32_t>(wParam), reinterpret_cast<const void *>(lParam));
        return TRUE;
    }
    case WM_CONTEXTMENU:
        if (OnWindowContextMenu(lParam)) return 0;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_TIMER:
        if (wParam != kFlashTimerId) return DefWindowProcA(hwnd, message, wParam, lParam);
        KillTimer(hwnd, kFlashTimerId);
        m_core.OnFlashTimer();
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        OnDestroy();
        m_hWnd = nullptr;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

void CVelorinWnd::OnPaint()
{
    PAINTSTRUCT paint;
    HDC windowDc = BeginPaint(m_hWnd, &paint);
    RECT client;
    GetClientRect(m_hWnd, &client);
    // Every paint draws the whole scene into a buffer first, so nothing flickers.
    HDC dc = CreateCompatibleDC(windowDc);
    HBITMAP buffer = CreateCompatibleBitmap(windowDc, client.right, client.bottom);
    HGDIOBJ oldBitmap = SelectObject(dc, buffer);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));

    const Scene scene = DescribeMainWindow(m_core.m_nDisplayState, g_KeySlots, client, m_core.FlashingSlots());
    for (const ScenePicture &picture : scene.pictures) {
        if (picture.slotBitmap)
            DrawPicture(dc, picture.slotBitmap->picture, picture.left, picture.top, true);
        else
            DrawPicture(dc, m_background, picture.left, picture.top, false);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    for (const SceneText &text : scene.texts) {
        HGDIOBJ oldFont = SelectObject(dc, text.font == SceneFont::Label ? m_fontLabel : m_fontMessage);
        RECT rect = text.rect;
        DrawTextA(dc, text.text.c_str(), static_cast<int>(text.text.size()), &rect,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, oldFont);
    }

    BitBlt(windowDc, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    SelectObject(dc, oldBitmap);
    DeleteObject(buffer);
    DeleteDC(dc);
    EndPaint(m_hWnd, &paint);
}

void CVelorinWnd::LoadBackground(int nState)
{
    DeletePicture(m_background);
    if (nState == DISPLAY_PX10 || nState == DISPLAY_PX20)
        m_background = LoadPicture(nState == DISPLAY_PX10 ? IDB_BACKGROUND_PX10 : IDB_BACKGROUND_PX20);
    Invalidate();
}

void CVelorinWnd::Invalidate()
{
    if (m_hWnd) InvalidateRect(m_hWnd, nullptr, TRUE);
}

int CVelorinWnd::MessageBox(const std::string &text, MessageBoxKind kind)
{
    const UINT type = kind == MessageBoxKind::YesNo ? (MB_YESNO | MB_ICONQUESTION) : (MB_OK | MB_ICONEXCLAMATION);
    const HookPause pause(*this);
    // The text is UTF-8 (a system's reason may carry accents); the ANSI box
    // would read it in the local code page.
    return ::MessageBoxW(m_hWnd, WideFromUtf8(text).c_str(), L"Velorin", type);
}

Model CVelorinWnd::RunSelectModelDialog()
{
    const HookPause pause(*this);
    return RunSelectModelWindow(m_hWnd);
}

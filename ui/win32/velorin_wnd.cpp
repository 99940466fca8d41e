#include "velorin_wnd.h"

#include "box_menu_wnd.h"
#include "dpi_layout.h"
#include "key_picker_wnd.h"
#include "region_focus.h"
#include "win_picture_scaling.h"
#include "res/resource_ids.h"
#include "res/ui_text.h"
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
// The window's own messages, posted so that what they do runs from its
// message loop rather than inside the keyboard hook or a screen reader's call.
constexpr UINT kOpenBoxMenuMessage = WM_APP + 1;  // wParam: the box
constexpr UINT kClickRegionMessage = WM_APP + 2;  // wParam: the region
constexpr UINT kRaiseAccessibleEventsMessage = WM_APP + 3;

bool IsKeyMessage(UINT message)
{
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// A region's top-left corner, where a click on it lands.
POINT CornerOf(int region)
{
    const RECT &area = g_KeySlots[static_cast<size_t>(region)].rcArea;
    return POINT{area.left, area.top};
}

}  // namespace

HFONT MakeCellHeightFont(int cellHeight)
{
    return CreateFontA(cellHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Shell Dlg");
}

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

    // Laid out for the primary screen first; the window's own screen may differ.
    m_dpi = static_cast<int>(GetDpiForSystem());
    const SIZE frame = FrameSizeForDpi(m_dpi);
    const int x = (GetSystemMetrics(SM_CXSCREEN) - frame.cx) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - frame.cy) / 2;
    m_hWnd = CreateWindowExA(0, kClassName, kStartTitle, kWindowStyle, x, y, frame.cx, frame.cy, nullptr, nullptr,
                             instance, this);
    if (!m_hWnd) return false;
    m_accessible = std::make_unique<WinAccessibleHost>(m_hWnd, static_cast<AccessibleRegions &>(*this));
    const int dpi = static_cast<int>(GetDpiForWindow(m_hWnd));
    if (dpi > 0 && dpi != m_dpi) OnDpiChanged(dpi, nullptr);
    return true;
}

SIZE CVelorinWnd::FrameSizeForDpi(int dpi)
{
    RECT frame{0, 0, ScaleFromDesign(kClientWidth, dpi), ScaleFromDesign(kClientHeight, dpi)};
    AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, 0, static_cast<UINT>(dpi));
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

void CVelorinWnd::OnDpiChanged(int dpi, const RECT *suggested)
{
    if (dpi <= 0) return;
    const bool changed = dpi != m_dpi;
    m_dpi = dpi;
    if (m_fontLabel) CreateFonts();
    // Pictures loaded already are brought to the new density (from the set for it).
    if (changed && m_core.IsRegistered()) {
        ReloadSlotPictures(dpi);
        LoadBackground(m_core.m_nDisplayState);
    }
    // Windows suggests where the window goes on its new screen; without a
    // suggestion it keeps its top left corner.
    RECT window;
    if (suggested) {
        window = *suggested;
    } else {
        GetWindowRect(m_hWnd, &window);
        const SIZE frame = FrameSizeForDpi(dpi);
        window.right = window.left + frame.cx;
        window.bottom = window.top + frame.cy;
    }
    SetWindowPos(m_hWnd, nullptr, window.left, window.top, window.right - window.left, window.bottom - window.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame may keep another density's measures (the title bar's height):
    // the client area, which the layout fills, is what must come out right.
    RECT client;
    GetClientRect(m_hWnd, &client);
    const int dx = ScaleFromDesign(kClientWidth, dpi) - client.right;
    const int dy = ScaleFromDesign(kClientHeight, dpi) - client.bottom;
    if (dx != 0 || dy != 0)
        SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left + dx, window.bottom - window.top + dy,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    Invalidate();
}

DOVRANE_WINDOW CVelorinWnd::DeviceNotifyWindow()
{
    return m_hWnd;
}

void CVelorinWnd::CreateFonts()
{
    for (HFONT *font : {&m_fontLabel, &m_fontMessage}) {
        if (*font) DeleteObject(*font);
        *font = nullptr;
    }
    // The design's cell heights, scaled to the window's screen.
    m_fontLabel = MakeCellHeightFont(ScaleFromDesign(SceneFontCellHeight(SceneFont::Label), m_dpi));
    m_fontMessage = MakeCellHeightFont(ScaleFromDesign(SceneFontCellHeight(SceneFont::Message), m_dpi));
}

void CVelorinWnd::ShowWindowFitted()
{
    // Create made the client area the picture's size at the screen's density, centred.
    ShowWindow(m_hWnd, SW_SHOW);
    SetForegroundWindow(m_hWnd);
}

void CVelorinWnd::LoadSlotPictures()
{
    LoadSlotBitmaps(m_dpi);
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

void CVelorinWnd::AnnounceFlash(int slot, const std::string &)
{
    // An alert on the box: a screen reader reads its name, which says which
    // key of the remote it is and what it holds.
    NoteAccessibleEvent(EVENT_SYSTEM_ALERT, AccessibleChildId(slot));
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
        m_core.OnLButtonDown(DesignPointFromScreen(PointOf(lParam), m_dpi));
        return 0;
    case WM_LBUTTONUP:
        ReleaseCapture();
        m_core.OnLButtonUp(DesignPointFromScreen(PointOf(lParam), m_dpi));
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
        // Reached only when key capture did not take the key.
        OnKeyDown(MSG{hwnd, message, wParam, lParam, 0, {}});
        return 0;
    case WM_SETFOCUS:
        Invalidate();  // the focus mark shows while the window has the keyboard
        OnRegionFocusChanged(m_core.FocusedRegion());
        return 0;
    case WM_KILLFOCUS:
        Invalidate();
        return 0;
    case WM_CONTEXTMENU:
        // On a box (or from the keyboard with a box focused): the box's menu;
        // elsewhere the window's own.
        if (OnContextMenu(lParam) || OnWindowContextMenu(lParam)) return 0;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case kOpenBoxMenuMessage: {
        const int slot = static_cast<int>(wParam);
        if (!OffersChooseKey(slot, m_core.m_nDisplayState)) return 0;
        // Below the box's left end, as a menu opened from the keyboard sits.
        POINT corner{ScaleFromDesign(g_KeySlots[wParam].rcArea.left, m_dpi),
                     ScaleFromDesign(g_KeySlots[wParam].rcArea.bottom, m_dpi)};
        ClientToScreen(hwnd, &corner);
        RunBoxMenu(slot, corner);
        return 0;
    }
    case kClickRegionMessage:
        if (wParam < kSlotCount) {
            m_core.OnLButtonDown(CornerOf(static_cast<int>(wParam)));
            m_core.OnLButtonUp(CornerOf(static_cast<int>(wParam)));
        }
        return 0;
    case kRaiseAccessibleEventsMessage:
        RaiseAccessibleEvents();
        return 0;
    case WM_DEVICECHANGE: {
        const HookPause pause(*this);
        m_core.OnDeviceChange(static_cast<uint32_t>(wParam), reinterpret_cast<const void *>(lParam));
        return TRUE;
    }
    case WM_DPICHANGED:
        // Moved to a screen of another density, or the density changed: the
        // layout, the fonts and the picture set follow.
        OnDpiChanged(LOWORD(wParam), reinterpret_cast<const RECT *>(lParam));
        return 0;
    case WM_TIMER:
        if (wParam != kFlashTimerId) return DefWindowProcA(hwnd, message, wParam, lParam);
        KillTimer(hwnd, kFlashTimerId);
        m_core.OnFlashTimer();
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_GETOBJECT:
        if (AsksForClientObject(lParam) && m_accessible) return m_accessible->AnswerGetObject(wParam);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_DESTROY:
        if (m_accessible) m_accessible->Disconnect();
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

    // The scene is laid out in the design's pixels and drawn scaled to the screen's.
    const POINT designSize = DesignPointFromScreen(POINT{client.right, client.bottom}, m_dpi);
    const Scene scene = DescribeMainWindow(m_core.m_nDisplayState, g_KeySlots, RECT{0, 0, designSize.x, designSize.y},
                                           m_core.FlashingSlots());
    for (const ScenePicture &picture : scene.pictures) {
        const POINT at{picture.left, picture.top};
        if (picture.slotBitmap)
            DrawPictureAtDpi(dc, picture.slotBitmap->picture, at, m_dpi, true);
        else
            DrawPictureAtDpi(dc, m_background, at, m_dpi, false);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    for (const SceneText &text : scene.texts) {
        HGDIOBJ oldFont = SelectObject(dc, text.font == SceneFont::Label ? m_fontLabel : m_fontMessage);
        RECT rect = ScaleRectFromDesign(text.rect, m_dpi);
        // A fixed text, or a combination with its keys' names, in the user's language.
        const char *fixed = UiText("CVelorinDlg", text.text.c_str());
        const std::wstring shown =
            WideFromUtf8(fixed != text.text.c_str() ? std::string(fixed) : UiCombination(text.text));
        DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, oldFont);
    }
    if (const std::optional<RECT> mark = m_core.FocusMarkRect(); mark && GetFocus() == m_hWnd) {
        RECT rect = ScaleRectFromDesign(*mark, m_dpi);
        DrawFocusRect(dc, &rect);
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
        m_background =
            LoadPictureForDpi(nState == DISPLAY_PX10 ? IDB_BACKGROUND_PX10 : IDB_BACKGROUND_PX20, m_dpi, false);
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

std::string CVelorinWnd::Translate(const std::string &text)
{
    return UiText("CVelorinDlg", text.c_str());
}

Model CVelorinWnd::RunSelectModelDialog()
{
    const HookPause pause(*this);
    return RunSelectModelWindow(m_hWnd);
}

void CVelorinWnd::OnKeyDown(const MSG &msg)
{
    const KeyMessage key{msg.message, static_cast<uint32_t>(msg.wParam), (msg.lParam & kPreviousStateBit) != 0};
    if (m_core.OnDialogKey(key, GetKeyState(VK_SHIFT) < 0)) return;
    // Enter and Esc end the program.
    if (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE) DestroyWindow(m_hWnd);
}

bool CVelorinWnd::OnContextMenu(LPARAM lParam)
{
    const POINT at = PointOf(lParam);
    if (at.x == -1 && at.y == -1) {
        // From the keyboard: the focused box's menu.
        const int slot = m_core.FocusedRegion();
        if (!OffersChooseKey(slot, m_core.m_nDisplayState)) return false;
        PostMessageA(m_hWnd, kOpenBoxMenuMessage, static_cast<WPARAM>(slot), 0);
        return true;
    }
    POINT client = at;
    ScreenToClient(m_hWnd, &client);
    const int slot = BoxMenuRegionAt(DesignPointFromScreen(client, m_dpi), m_core.m_nDisplayState);
    if (slot < 0) return false;
    RunBoxMenu(slot, at);
    return true;
}

void CVelorinWnd::RunBoxMenu(int slot, POINT screen)
{
    std::optional<PickedCombination> picked;
    {
        // The menu and the picker have the keyboard: capture's hook stays out.
        const HookPause pause(*this);
        if (!ShowBoxMenu(m_hWnd, screen)) return;
        picked = RunKeyPickerWindow(m_hWnd, PickedFromKeyCode(g_KeySlots[static_cast<size_t>(slot)].keyCode));
    }
    if (picked) m_core.ApplyPickedCombination(slot, *picked);
}

void CVelorinWnd::OpenBoxMenu(int slot)
{
    // Asked from inside key capture, perhaps inside the keyboard hook.
    if (m_hWnd) PostMessageA(m_hWnd, kOpenBoxMenuMessage, static_cast<WPARAM>(slot), 0);
}

void CVelorinWnd::OnRegionFocusChanged(int region)
{
    NoteAccessibleEvent(EVENT_OBJECT_FOCUS, region < 0 ? CHILDID_SELF : AccessibleChildId(region));
    // The selection is the box capture writes into; a focused button has none.
    const int selected = region >= 0 && region < SLOT_DEFAULTS ? region : -1;
    if (selected == m_nSelectionAnnounced) return;
    if (selected >= 0)
        NoteAccessibleEvent(EVENT_OBJECT_SELECTION, AccessibleChildId(selected));
    else
        NoteAccessibleEvent(EVENT_OBJECT_SELECTIONREMOVE, AccessibleChildId(m_nSelectionAnnounced));
    m_nSelectionAnnounced = selected;
}

void CVelorinWnd::OnRegionNameChanged(int region)
{
    NoteAccessibleEvent(EVENT_OBJECT_NAMECHANGE, AccessibleChildId(region));
}

void CVelorinWnd::NoteAccessibleEvent(DWORD event, LONG childId)
{
    if (!m_hWnd) return;
    if (m_accessibleEvents.empty()) PostMessageA(m_hWnd, kRaiseAccessibleEventsMessage, 0, 0);
    m_accessibleEvents.push_back({event, childId});
}

void CVelorinWnd::RaiseAccessibleEvents()
{
    std::vector<AccessibleEvent> events;
    events.swap(m_accessibleEvents);
    for (const AccessibleEvent &noted : events) {
        // A focus event speaks of the keyboard focus, which may have gone elsewhere.
        if (noted.event == EVENT_OBJECT_FOCUS && GetFocus() != m_hWnd) continue;
        NotifyWinEvent(noted.event, m_hWnd, OBJID_CLIENT, noted.childId);
    }
}

std::string CVelorinWnd::AccessibleWindowDescription() const
{
    return UiText("AccessibleText", kWindowAccessibleDescription);
}

int CVelorinWnd::AccessibleRegionCount() const
{
    return kSlotCount;
}

AccessibleRegion CVelorinWnd::DescribeAccessibleRegion(int region) const
{
    const KeySlot &slot = g_KeySlots[static_cast<size_t>(region)];
    const bool box = slot.nKind == SLOT_KEY;
    AccessibleRegion described{};
    described.name = RegionAccessibleName(region, m_core.m_nDisplayState, g_KeySlots);
    described.area = ScaleRectFromDesign(slot.rcArea, m_dpi);  // in the client area's pixels
    described.focused = m_core.FocusedRegion() == region;
    described.selected = box && slot.bPressed != 0;
    described.selectable = box;
    described.pressed = !box && slot.bPressed != 0;
    described.invisible = !RegionTakesFocus(region, m_core.m_nDisplayState);
    return described;
}

int CVelorinWnd::AccessibleRegionAt(POINT client) const
{
    return HitTestSlot(DesignPointFromScreen(client, m_dpi));
}

void CVelorinWnd::FocusAccessibleRegion(int region)
{
    m_core.FocusRegion(region);
}

void CVelorinWnd::DoAccessibleDefaultAction(int region)
{
    // A button's action shows a message box: not inside the reader's call.
    PostMessageA(m_hWnd, kClickRegionMessage, static_cast<WPARAM>(region), 0);
}

#include "velorin_wnd.h"

#include "box_menu_wnd.h"
#include "key_picker_wnd.h"
#include "region_focus.h"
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

    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    m_hWnd = CreateWindowExA(0, kClassName, kStartTitle, kWindowStyle, x, y, width, height, nullptr, nullptr, instance,
                             this);
    if (!m_hWnd) return false;
    m_accessible = std::make_unique<WinAccessibleHost>(m_hWnd, static_cast<AccessibleRegions &>(*this));
    return true;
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
        POINT corner{g_KeySlots[wParam].rcArea.left, g_KeySlots[wParam].rcArea.bottom};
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
        // A fixed text, or a combination with its keys' names, in the user's language.
        const char *fixed = UiText("CVelorinDlg", text.text.c_str());
        const std::wstring shown =
            WideFromUtf8(fixed != text.text.c_str() ? std::string(fixed) : UiCombination(text.text));
        DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, oldFont);
    }
    if (const std::optional<RECT> mark = m_core.FocusMarkRect(); mark && GetFocus() == m_hWnd) {
        RECT rect = *mark;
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
    const int slot = BoxMenuRegionAt(client, m_core.m_nDisplayState);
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
    described.area = slot.rcArea;
    described.focused = m_core.FocusedRegion() == region;
    described.selected = box && slot.bPressed != 0;
    described.selectable = box;
    described.pressed = !box && slot.bPressed != 0;
    described.invisible = !RegionTakesFocus(region, m_core.m_nDisplayState);
    return described;
}

int CVelorinWnd::AccessibleRegionAt(POINT client) const
{
    return HitTestSlot(client);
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

// The window's own context menu on Windows and its file dialogs: a popup
// menu built from what the core describes, and the common Open and Save As
// dialogs.
#include "velorin_wnd.h"

#include "common_dialogs.h"
#include "res/ui_text.h"
#include "wide_text.h"
#include "window_menu.h"

#include <string>
#include <vector>

namespace {

// Room for a long path in the file dialogs' answer.
constexpr DWORD kPathCapacity = 32768;

std::wstring MenuText(const char *source)
{
    return WideFromUtf8(UiText("WindowMenu", source));
}

// "Velorin profiles (*.json)", then all files: pairs of a name and a pattern,
// each ended by a null, the list by one more.
std::wstring ProfileFilter()
{
    std::wstring filter = MenuText(kProfileFilterName) + L" (*.json)";
    filter += L'\0';
    filter += L"*.json";
    filter += L'\0';
    filter += MenuText(kAllFilesFilterName) + L" (*.*)";
    filter += L'\0';
    filter += L"*.*";
    filter += L'\0';
    return filter;
}

void AppendItem(HMENU menu, const WindowMenuItem &item)
{
    AppendMenuW(menu, MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED), static_cast<UINT_PTR>(item.command),
                WideFromUtf8(item.text).c_str());
}

}  // namespace

bool CVelorinWnd::OnWindowContextMenu(LPARAM lParam)
{
    // (-1, -1): the Menu key or Shift+F10. With a box selected those keys
    // belong to that box, so the window's menu opens only when none is.
    if (LOWORD(lParam) == 0xFFFF && HIWORD(lParam) == 0xFFFF) {
        if (m_core.IsCaptureActive()) return false;
        RECT client;
        GetClientRect(m_hWnd, &client);
        POINT middle{client.right / 2, client.bottom / 2};
        ClientToScreen(m_hWnd, &middle);
        m_core.OnWindowContextMenu(middle);
        return true;
    }
    const POINT screen{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    // On a box a right click is about that box; elsewhere about the window.
    if (IsOnShownBox(screen)) return false;
    m_core.OnWindowContextMenu(screen);
    return true;
}

bool CVelorinWnd::IsOnShownBox(POINT screenPoint) const
{
    POINT client = screenPoint;
    ScreenToClient(m_hWnd, &client);
    const int slot = HitTestSlot(client);
    const bool boxesShown = m_core.m_nDisplayState == DISPLAY_PX10 || m_core.m_nDisplayState == DISPLAY_PX20;
    return boxesShown && slot >= 0 && slot < kKeyCount;
}

int CVelorinWnd::ShowWindowMenu(const WindowMenu &menu, POINT screenPoint)
{
    const HookPause pause(*this);
    HMENU popup = CreatePopupMenu();
    HMENU presets = CreatePopupMenu();
    if (menu.presets.empty()) AppendMenuW(presets, MF_STRING | MF_GRAYED, 0, WideFromUtf8(menu.noPresetsText).c_str());
    for (const WindowMenuItem &item : menu.presets)
        AppendItem(presets, item);
    // The popup owns the submenu from here on and destroys it with itself.
    AppendMenuW(popup, MF_POPUP | (menu.presetsEnabled ? MF_ENABLED : MF_GRAYED), reinterpret_cast<UINT_PTR>(presets),
                WideFromUtf8(menu.presetsText).c_str());
    AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    AppendItem(popup, menu.importItem);
    AppendItem(popup, menu.exportItem);
    // The menu closes again when the person clicks elsewhere only if its
    // owner is the foreground window.
    SetForegroundWindow(m_hWnd);
    const int chosen = static_cast<int>(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                                       screenPoint.x, screenPoint.y, 0, m_hWnd, nullptr));
    DestroyMenu(popup);
    return chosen;
}

namespace {

std::optional<std::string> RunFileDialog(HWND owner, bool saving, const std::string &suggestedName)
{
    const CommonDialogs *dialogs = LoadCommonDialogs();
    if (!dialogs) return std::nullopt;
    std::vector<wchar_t> path(kPathCapacity, L'\0');
    const std::wstring suggested = WideFromUtf8(suggestedName);
    if (suggested.size() < path.size()) std::copy(suggested.begin(), suggested.end(), path.begin());
    const std::wstring filter = ProfileFilter();
    const std::wstring title = MenuText(saving ? kExportDialogTitle : kImportDialogTitle);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();  // c_str() ends it with the last null
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = kPathCapacity;
    dialog.lpstrDefExt = L"json";
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (saving) {
        dialog.Flags |= OFN_OVERWRITEPROMPT;
        if (!dialogs->getSaveFileName(&dialog)) return std::nullopt;
    } else {
        dialog.Flags |= OFN_FILEMUSTEXIST;
        if (!dialogs->getOpenFileName(&dialog)) return std::nullopt;
    }
    return Utf8FromWide(path.data());
}

}  // namespace

std::optional<std::string> CVelorinWnd::ChooseProfileToImport()
{
    const HookPause pause(*this);
    return RunFileDialog(m_hWnd, false, {});
}

std::optional<std::string> CVelorinWnd::ChooseProfileToExport(const std::string &suggestedName)
{
    const HookPause pause(*this);
    return RunFileDialog(m_hWnd, true, suggestedName);
}

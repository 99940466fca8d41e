/*
 * Builds a one-entry popup menu, tracks it until it closes and turns the returned command id into
 * the answer, so the owner gets no WM_COMMAND for it.
 */
#include "box_menu_wnd.h"

#include "res/ui_text.h"

#include "key_picker.h"
#include "wide_text.h"

#include <string>

namespace {

// Must not be 0, which TrackPopupMenu returns when nothing was chosen.
constexpr UINT kChooseKeyCommand = 1;

}  // namespace

bool ShowBoxMenu(HWND owner, POINT screen)
{
    HMENU menu = CreatePopupMenu();
    if (!menu) return false;
    // "C" chooses it from the keyboard once the menu is open.
    const std::wstring text = L"&" + WideFromUtf8(UiText("KeyPicker", kChooseKeyMenuText));
    AppendMenuW(menu, MF_STRING, kChooseKeyCommand, text.c_str());
    const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_LEFTALIGN, screen.x,
                                       screen.y, 0, owner, nullptr);
    DestroyMenu(menu);
    return chosen == static_cast<BOOL>(kChooseKeyCommand);
}

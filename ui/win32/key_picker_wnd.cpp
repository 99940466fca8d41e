#include "key_picker_wnd.h"

#include "common_controls.h"
#include "res/ui_text.h"

#include "wide_text.h"
#include "res/win_resource_ids.h"

#include <string>
#include <vector>

namespace {

constexpr UINT_PTR kSearchSubclassId = 1;
const char kNoKeyRow[] = QT_TRANSLATE_NOOP("KeyPicker", "(no key)");

struct PickerState {
    PickedCombination picked;
    bool accepted = false;
};

// The captions come from the catalog; the dialog template's are English.
// Shift takes Alt+H here: Alt+S is the search box's.
constexpr struct {
    int id;
    bool PickedCombination::*flag;
    const char *caption;
} kModifierBoxes[]{
    {IDC_PICK_CTRL, &PickedCombination::ctrl, QT_TRANSLATE_NOOP("KeyPicker", "&Ctrl")},
    {IDC_PICK_SHIFT, &PickedCombination::shift, QT_TRANSLATE_NOOP("KeyPicker", "S&hift")},
    {IDC_PICK_ALT, &PickedCombination::alt, QT_TRANSLATE_NOOP("KeyPicker", "&Alt")},
};

constexpr struct {
    int id;
    const char *caption;
} kButtons[]{
    {IDOK, QT_TRANSLATE_NOOP("KeyPicker", "OK")},
    {IDCANCEL, QT_TRANSLATE_NOOP("KeyPicker", "Cancel")},
};

std::wstring SearchText(HWND dialog)
{
    HWND search = GetDlgItem(dialog, IDC_PICK_SEARCH);
    const int length = GetWindowTextLengthW(search);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(search, text.data(), length + 1)));
    return text;
}

// The virtual key of the selected row, 0 when no row (or "(no key)") is selected.
uint16_t SelectedKey(HWND list)
{
    const LRESULT row = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (row == LB_ERR) return 0;
    return static_cast<uint16_t>(SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
}

void EnableOk(HWND dialog, const PickedCombination &picked)
{
    EnableWindow(GetDlgItem(dialog, IDOK), IsPickable(picked) ? TRUE : FALSE);
}

// Fills the list with the names the search finds, headed (while there is no
// search) by "(no key)" for the modifiers alone, as in the Qt program. The
// picked key stays selected while the search still finds it; otherwise a
// search selects the first name found, so that Enter takes what the search
// narrowed down to.
void FillList(HWND dialog, PickerState &state)
{
    HWND list = GetDlgItem(dialog, IDC_PICK_LIST);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    const std::string search = Utf8FromWide(SearchText(dialog));
    const bool searching = search.find_first_not_of(" \t") != std::string::npos;
    int pickedRow = -1;
    const auto add = [&](const std::wstring &name, uint16_t vk) {
        const LRESULT row = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        if (row < 0) return;
        SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(row), vk);
        if (vk == state.picked.vk) pickedRow = static_cast<int>(row);
    };
    if (!searching) add(WideFromUtf8(UiText("KeyPicker", kNoKeyRow)), 0);
    for (const PickerKey &key : FilterPickerKeys(search))
        add(WideFromUtf8(key.name), key.vk);
    const LRESULT rows = SendMessageW(list, LB_GETCOUNT, 0, 0);
    if (pickedRow < 0 && searching && rows > 0) pickedRow = 0;
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(pickedRow), 0);  // -1 selects nothing
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    state.picked.vk = SelectedKey(list);
    EnableOk(dialog, state.picked);
}

// The search box hands the list's moving keys on to the list, so that the
// keyboard narrows down and picks without leaving the box.
LRESULT CALLBACK SearchProc(HWND search, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR list)
{
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_PRIOR || wParam == VK_NEXT)) {
        SendMessageW(reinterpret_cast<HWND>(list), message, wParam, lParam);
        return 0;
    }
    const CommonControls &controls = *LoadCommonControls();  // loaded before the dialog opened
    if (message == WM_NCDESTROY) controls.removeWindowSubclass(search, SearchProc, kSearchSubclassId);
    return controls.defSubclassProc(search, message, wParam, lParam);
}

void OnInit(HWND dialog, PickerState &state)
{
    SetWindowTextW(dialog, WideFromUtf8(UiText("KeyPicker", kPickerTitle)).c_str());
    // Alt+S goes to the search box from anywhere in the dialog.
    SetDlgItemTextW(dialog, IDC_PICK_SEARCH_LABEL,
                    (L"&" + WideFromUtf8(UiText("KeyPicker", kPickerSearchLabel))).c_str());
    for (const auto &box : kModifierBoxes) {
        SetDlgItemTextW(dialog, box.id, WideFromUtf8(UiText("KeyPicker", box.caption)).c_str());
        CheckDlgButton(dialog, box.id, state.picked.*box.flag ? BST_CHECKED : BST_UNCHECKED);
    }
    for (const auto &button : kButtons)
        SetDlgItemTextW(dialog, button.id, WideFromUtf8(UiText("KeyPicker", button.caption)).c_str());
    HWND search = GetDlgItem(dialog, IDC_PICK_SEARCH);
    if (const CommonControls *controls = LoadCommonControls())
        controls->setWindowSubclass(search, SearchProc, kSearchSubclassId,
                                    reinterpret_cast<DWORD_PTR>(GetDlgItem(dialog, IDC_PICK_LIST)));
    FillList(dialog, state);
    SendMessageW(GetDlgItem(dialog, IDC_PICK_LIST), LB_SETTOPINDEX,
                 static_cast<WPARAM>(SendDlgItemMessageW(dialog, IDC_PICK_LIST, LB_GETCURSEL, 0, 0)), 0);
    SetFocus(search);
}

void OnCommand(HWND dialog, PickerState &state, int id, int code)
{
    switch (id) {
    case IDC_PICK_CTRL:
    case IDC_PICK_SHIFT:
    case IDC_PICK_ALT:
        if (code != BN_CLICKED) return;
        for (const auto &box : kModifierBoxes)
            state.picked.*box.flag = IsDlgButtonChecked(dialog, box.id) == BST_CHECKED;
        EnableOk(dialog, state.picked);
        return;
    case IDC_PICK_SEARCH:
        if (code == EN_CHANGE) FillList(dialog, state);
        return;
    case IDC_PICK_LIST:
        if (code == LBN_SELCHANGE) {
            state.picked.vk = SelectedKey(GetDlgItem(dialog, IDC_PICK_LIST));
            EnableOk(dialog, state.picked);
        } else if (code == LBN_DBLCLK && IsPickable(state.picked)) {
            state.accepted = true;
            EndDialog(dialog, IDOK);
        }
        return;
    case IDOK:
        // Enter reaches here even while OK is greyed out.
        if (!IsPickable(state.picked)) return;
        state.accepted = true;
        EndDialog(dialog, IDOK);
        return;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return;
    default:
        return;
    }
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    auto *state = reinterpret_cast<PickerState *>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!state) return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        OnInit(dialog, *state);
        return FALSE;  // the focus is set: in the search box
    case WM_COMMAND:
        OnCommand(dialog, *state, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

std::optional<PickedCombination> RunKeyPickerWindow(HWND owner, const PickedCombination &start)
{
    PickerState state;
    state.picked = start;
    LoadCommonControls();
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_KEY_PICKER), owner, DialogProc,
                    reinterpret_cast<LPARAM>(&state));
    if (!state.accepted) return std::nullopt;
    return state.picked;
}

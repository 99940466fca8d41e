#include "select_model_wnd.h"

#include "common_controls.h"
#include "dpi_layout.h"
#include "preview_rect.h"
#include "res/resource_ids.h"
#include "res/ui_text.h"
#include "wide_text.h"
#include "res/win_resource_ids.h"
#include "win_picture.h"
#include "win_picture_scaling.h"

#include <cstddef>
#include <string>

namespace {

struct SelectModelState {
    Model selected = kModels[0];
    WinPicture linen;
    WinPicture preview;
    WinPicture previewFitted;  // the preview brought to the size it is shown at
};

// The dialog's own screen density: Windows scales its template and font to it.
int DialogDpi(HWND dialog)
{
    const int dpi = static_cast<int>(GetDpiForWindow(dialog));
    return dpi > 0 ? dpi : kDesignDpi;
}

RECT PreviewRect(HWND dialog, const RECT &frame, const WinPicture &picture)
{
    const int dpi = DialogDpi(dialog);
    return ComputePreviewRect(frame, ScaleFromDesign(picture.designWidth, dpi),
                              ScaleFromDesign(picture.designHeight, dpi));
}

void LoadPreview(HWND dialog, SelectModelState &state)
{
    DeletePicture(state.preview);
    DeletePicture(state.previewFitted);
    state.preview = LoadPicture(state.selected == Model::Px10 ? IDB_FRONT_PX10 : IDB_FRONT_PX20,
                                PictureScaleForDpi(DialogDpi(dialog)));
}

// The preview at the size of `target`, brought there once (GDI's stretching
// would leave a pink fringe where it mixes in the see-through colour).
void DrawPreview(HDC dc, SelectModelState &state, const RECT &target)
{
    const int width = target.right - target.left;
    const int height = target.bottom - target.top;
    if (state.previewFitted.width != width || state.previewFitted.height != height) {
        DeletePicture(state.previewFitted);
        state.previewFitted = ScalePictureTo(state.preview, width, height, true);
    }
    if (state.previewFitted.bitmap)
        DrawPicture(dc, state.previewFitted, target.left, target.top, true);
    else
        DrawPictureStretched(dc, state.preview, target);
}

void Paint(HWND dialog, SelectModelState &state)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog, &paint);
    // At its design size on the dialog's screen, clipped by the dialog.
    DrawPicture(dc, state.linen, 0, 0, false);
    RECT frame;
    GetWindowRect(GetDlgItem(dialog, IDC_PREVIEW_FRAME), &frame);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&frame), 2);
    DrawPreview(dc, state, PreviewRect(dialog, frame, state.preview));
    EndPaint(dialog, &paint);
}

void SetText(HWND window, const char *source)
{
    SetWindowTextW(window, WideFromUtf8(UiText("CSelectModelDlg", source)).c_str());
}

// A translated label may be longer than the template's box: the box grows to
// the right (the preview frame leaves room) rather than cutting the text.
void FitLabelToText(HWND label)
{
    RECT box;
    GetWindowRect(label, &box);
    const int length = GetWindowTextLengthW(label);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(label, text.data(), length + 1);
    HDC dc = GetDC(label);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), length, &extent);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    const int width = box.right - box.left;
    if (extent.cx + 2 <= width) return;
    SetWindowPos(label, nullptr, 0, 0, extent.cx + 2, box.bottom - box.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void OnInit(HWND dialog, SelectModelState &state)
{
    // The template holds the English texts; the user's language replaces them.
    SetText(dialog, QT_TRANSLATE_NOOP("CSelectModelDlg", "Model Selection"));
    SetText(GetDlgItem(dialog, IDOK), QT_TRANSLATE_NOOP("CSelectModelDlg", "OK"));
    SetText(GetDlgItem(dialog, IDC_SELECT_LABEL), QT_TRANSLATE_NOOP("CSelectModelDlg", "Select Model"));
    FitLabelToText(GetDlgItem(dialog, IDC_SELECT_LABEL));
    HWND list = GetDlgItem(dialog, IDC_MODEL_LIST);
    // One entry per model, in kModels order: an entry's row is its index there.
    for (Model model : kModels)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ModelName(model)));
    SendMessageA(list, LB_SETCURSEL, 0, 0);
    state.linen = LoadPictureForDpi(IDB_LINEN, DialogDpi(dialog), false);
    LoadPreview(dialog, state);
    SendMessageA(dialog, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME))));
}

void OnSelectionChange(HWND dialog, SelectModelState &state)
{
    const LRESULT row = SendDlgItemMessageA(dialog, IDC_MODEL_LIST, LB_GETCURSEL, 0, 0);
    if (row < 0 || static_cast<size_t>(row) >= kModels.size()) return;
    const Model model = kModels[static_cast<size_t>(row)];
    if (model == state.selected) return;
    state.selected = model;
    LoadPreview(dialog, state);
    InvalidateRect(dialog, nullptr, TRUE);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    auto *state = reinterpret_cast<SelectModelState *>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (!state) return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        OnInit(dialog, *state);
        return TRUE;
    case WM_PAINT:
        Paint(dialog, *state);
        return TRUE;
    case WM_CTLCOLORSTATIC:
        // The label sits straight on the linen.
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_MODEL_LIST && HIWORD(wParam) == LBN_SELCHANGE)
            OnSelectionChange(dialog, *state);
        else if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

Model RunSelectModelWindow(HWND owner)
{
    SelectModelState state;
    LoadCommonControls();
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SELECT_MODEL), owner, DialogProc,
                    reinterpret_cast<LPARAM>(&state));
    DeletePicture(state.linen);
    DeletePicture(state.preview);
    DeletePicture(state.previewFitted);
    return state.selected;
}

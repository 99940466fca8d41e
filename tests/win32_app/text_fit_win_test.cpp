// The Windows program's texts fit their fixed boxes in every language, at
// the fonts the system gives the program: the key label ("Unknown") in its
// box and the no-device text in the window (the window's own fonts), and the
// real model dialog's label beside the preview and its OK in the button, and
// the key picker's Ctrl, Shift and Alt boxes, its OK and Cancel and the
// search box's label.
// Runs on a display (the model dialog is a real window).
#include "res/ui_text.h"
#include "res/ui_text_catalog.h"
#include "key_picker.h"
#include "key_picker_wnd.h"
#include "select_model_wnd.h"
#include "res/slot_layout.h"
#include "velorin_wnd.h"
#include "wide_text.h"
#include "res/win_resource_ids.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Languages()
{
    std::vector<std::string> languages{""};
    for (const CatalogLanguage &language : CatalogLanguages())
        languages.emplace_back(language.name);
    return languages;
}

std::wstring TextOf(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

int TextWidth(HFONT font, const std::wstring &text)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return extent.cx;
}

int EmHeight(HFONT font)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return metrics.tmHeight - metrics.tmInternalLeading;
}

// The density the test's screen is set to (its script says), 0 where it does not say.
int ScreenDpiOfRun()
{
    const char *dpi = std::getenv("VELORIN_TEXT_FIT_DPI");
    return dpi ? std::atoi(dpi) : 0;
}

RECT ClientRectOf(HWND dialog, HWND control)
{
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&r), 2);
    return r;
}

// What the model dialog showed, read from inside its own loop.
struct DialogSeen {
    bool found = false;
    std::wstring label, ok;
    RECT labelRect{}, previewRect{}, okRect{};
    int labelWidth = 0, okWidth = 0;
    int dpi = 0;  // the dialog's own density
    int labelEmHeight = 0;  // the label's font: its cell less its leading
};
DialogSeen g_seen;

BOOL CALLBACK FindDialog(HWND window, LPARAM found)
{
    char name[16];
    if (GetClassNameA(window, name, sizeof name) > 0 && std::string(name) == "#32770") {
        *reinterpret_cast<HWND *>(found) = window;
        return FALSE;
    }
    return TRUE;
}

VOID CALLBACK ReadDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog) return;  // not up yet: the timer comes again
    KillTimer(nullptr, timer);
    HWND label = GetDlgItem(dialog, IDC_SELECT_LABEL);
    HWND ok = GetDlgItem(dialog, IDOK);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
    g_seen.found = true;
    g_seen.label = TextOf(label);
    g_seen.ok = TextOf(ok);
    g_seen.labelRect = ClientRectOf(dialog, label);
    g_seen.previewRect = ClientRectOf(dialog, GetDlgItem(dialog, IDC_PREVIEW_FRAME));
    g_seen.okRect = ClientRectOf(dialog, ok);
    g_seen.labelWidth = TextWidth(font, g_seen.label);
    g_seen.okWidth = TextWidth(font, g_seen.ok);
    g_seen.dpi = static_cast<int>(GetDpiForWindow(dialog));
    g_seen.labelEmHeight = EmHeight(font);
    EndDialog(dialog, IDOK);
}

// The width a control's caption takes, its "&" taken as a mnemonic.
int CaptionWidth(HWND control)
{
    const std::wstring text = TextOf(control);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return r.right - r.left;
}

// What the key picker showed: each control's caption, the room it has and
// the width the caption takes.
struct CaptionSeen {
    int id;
    int room;  // the control's width less its box or its edges
    int width;
    std::wstring text;
};
std::vector<CaptionSeen> g_pickerSeen;

VOID CALLBACK ReadPicker(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog) return;
    KillTimer(nullptr, timer);
    // A check box's box and the gap after it; a push button's edges.
    const int checkBox = GetSystemMetrics(SM_CXMENUCHECK) + 4;
    for (const auto &[id, edges] :
         {std::pair{IDC_PICK_CTRL, checkBox}, std::pair{IDC_PICK_SHIFT, checkBox}, std::pair{IDC_PICK_ALT, checkBox},
          std::pair{IDOK, 2 * 6}, std::pair{IDCANCEL, 2 * 6}, std::pair{IDC_PICK_SEARCH_LABEL, 0}}) {
        HWND control = GetDlgItem(dialog, id);
        const RECT r = ClientRectOf(dialog, control);
        g_pickerSeen.push_back({id, r.right - r.left - edges, CaptionWidth(control), TextOf(control)});
    }
    EndDialog(dialog, IDCANCEL);
}

class TextFit : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override { SetUiLanguage(GetParam()); }
    void TearDown() override { SetUiLanguage(""); }
};

TEST_P(TextFit, WindowTextsFitTheirBoxes)
{
    HFONT label = MakeCellHeightFont(18);
    HFONT message = MakeCellHeightFont(30);
    const std::wstring unknown = WideFromUtf8(UiText("CVelorinDlg", "Unknown"));
    const std::wstring noDevice = WideFromUtf8(UiText("CVelorinDlg", "Device Not Found!"));
    const RECT &box = kSlotAreas[0];
    EXPECT_LE(TextWidth(label, unknown), box.right - box.left) << Utf8FromWide(unknown);
    EXPECT_LE(TextWidth(message, noDevice), CVelorinWnd::kClientWidth) << Utf8FromWide(noDevice);
    // Every key's name alone fits a box; a long combination is cut, as in English.
    for (const CatalogLanguage &table : CatalogLanguages()) {
        for (size_t i = 0; i < table.count; ++i) {
            if (std::string(table.entries[i].context) != "KeyName") continue;
            const std::wstring name = WideFromUtf8(UiCombination(table.entries[i].source));
            EXPECT_LE(TextWidth(label, name), box.right - box.left) << Utf8FromWide(name);
        }
    }
    DeleteObject(label);
    DeleteObject(message);
}

TEST_P(TextFit, ModelDialogTextsFitTheirControls)
{
    g_seen = DialogSeen{};
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, ReadDialog);
    ASSERT_NE(timer, 0u);
    RunSelectModelWindow(nullptr);
    ASSERT_TRUE(g_seen.found);
    // The texts are measured at the screen's density, with the template's
    // 8-point font made for it: a label fitted with another font would pass
    // at one density and be cut at the next.
    if (ScreenDpiOfRun() != 0) {
        EXPECT_EQ(g_seen.dpi, ScreenDpiOfRun());
    }
    EXPECT_NEAR(g_seen.labelEmHeight, MulDiv(8, g_seen.dpi, 72), 1) << "at " << g_seen.dpi << " DPI";
    EXPECT_EQ(Utf8FromWide(g_seen.label), UiText("CSelectModelDlg", "Select Model"));
    EXPECT_EQ(Utf8FromWide(g_seen.ok), UiText("CSelectModelDlg", "OK"));
    EXPECT_LE(g_seen.labelWidth, g_seen.labelRect.right - g_seen.labelRect.left) << Utf8FromWide(g_seen.label);
    EXPECT_LT(g_seen.labelRect.right, g_seen.previewRect.left) << "the label reaches under the preview";
    // A push button's edges take a few pixels on each side.
    EXPECT_LE(g_seen.okWidth + 2 * 6, g_seen.okRect.right - g_seen.okRect.left) << Utf8FromWide(g_seen.ok);
}

TEST_P(TextFit, KeyPickerCaptionsFitTheirControls)
{
    g_pickerSeen.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, ReadPicker);
    ASSERT_NE(timer, 0u);
    EXPECT_FALSE(RunKeyPickerWindow(nullptr, PickedCombination{}));
    // The captions are the catalog's, not the dialog template's English; the
    // search box's label has its Alt key added.
    const std::string captions[] = {
        UiText("KeyPicker", "&Ctrl"),  UiText("KeyPicker", "S&hift"),
        UiText("KeyPicker", "&Alt"),   UiText("KeyPicker", "OK"),
        UiText("KeyPicker", "Cancel"), std::string("&") + UiText("KeyPicker", kPickerSearchLabel)};
    ASSERT_EQ(g_pickerSeen.size(), std::size(captions));
    for (size_t i = 0; i < g_pickerSeen.size(); ++i) {
        const CaptionSeen &seen = g_pickerSeen[i];
        EXPECT_EQ(Utf8FromWide(seen.text), captions[i]);
        EXPECT_LE(seen.width, seen.room) << Utf8FromWide(seen.text);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextFit, testing::ValuesIn(Languages()),
                         [](const testing::TestParamInfo<std::string> &info) {
                             return info.param.empty() ? std::string("en") : info.param;
                         });

}  // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

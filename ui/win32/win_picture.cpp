#include "win_picture.h"

#include "dpi_layout.h"
#include "image_file_reader.h"
#include "res/raw_picture.h"
#include "res/resource_ids.h"
#include "res/ui_text.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// A button's caption is part of its picture: a translated language's buttons
// are stored as LANGUAGE_ID ("DE_134", "PT_BR_138") beside the English ones,
// and in the high-density set as LANGUAGE_X2_ID ("DE_X2_134"). The language's
// own picture comes first, from the set of `scale` where it has one; `found`
// says which set the picture is from.
HRSRC FindPictureResource(HMODULE module, unsigned id, int scale, int &found)
{
    const LPCSTR rcdata = MAKEINTRESOURCEA(10);  // RT_RCDATA
    std::string language;
    if (IsCaptionedBitmap(id) && !UiLanguage().empty()) {
        language = UiLanguage() + "_";
        for (char &c : language)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::vector<std::pair<std::string, int>> names;  // before the numbered id itself
    if (!language.empty()) {
        if (scale != 1) names.push_back({language + ScaledPictureName(id, scale), scale});
        names.push_back({language + ScaledPictureName(id, 1), 1});
    }
    if (scale != 1) names.push_back({ScaledPictureName(id, scale), scale});
    for (const auto &[name, set] : names) {
        if (HRSRC resource = FindResourceA(module, name.c_str(), rcdata)) {
            found = set;
            return resource;
        }
    }
    found = 1;
    return FindResourceA(module, MAKEINTRESOURCEA(id), rcdata);
}

bool FindResourceBytes(unsigned id, int scale, int &found, const BYTE *&bytes, DWORD &size)
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindPictureResource(module, id, scale, found);
    if (!resource) return false;
    HGLOBAL loaded = LoadResource(module, resource);
    if (!loaded) return false;
    bytes = static_cast<const BYTE *>(LockResource(loaded));
    size = SizeofResource(module, resource);
    return bytes && size > 0;
}

}  // namespace

std::string ScaledPictureName(unsigned id, int scale)
{
    const std::string number = std::to_string(id);
    return scale == 1 ? number : "X" + std::to_string(scale) + "_" + number;
}

WinPicture LoadPicture(unsigned id, int scale)
{
    WinPicture picture;
    const BYTE *bytes = nullptr;
    DWORD size = 0;
    int found = 1;  // the set the picture comes from
    if (!FindResourceBytes(id, scale, found, bytes, size)) return picture;
    // Read from the program's file (image_file_reader.h says why); from the
    // mapped image when the file cannot be read.
    HMODULE module = GetModuleHandleA(nullptr);
    BYTE header[kRawHeaderSize];
    RawPicture raw;
    bool fromFile = size >= kRawHeaderSize && ReadFromImageFile(module, bytes, 0, kRawHeaderSize, header);
    if (fromFile ? !ParseRawPictureHeader(header, size, raw) : !ParseRawPicture(bytes, size, raw)) return picture;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = raw.width;
    info.bmiHeader.biHeight = -raw.height;  // top-down, as the rows are stored
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return picture;
    const size_t pixelBytes = static_cast<size_t>(raw.width) * static_cast<size_t>(raw.height) * kRawBytesPerPixel;
    if (fromFile) fromFile = ReadFromImageFile(module, bytes, kRawHeaderSize, pixelBytes, bits);
    if (!fromFile) {
        if (!raw.pixels && !ParseRawPicture(bytes, size, raw)) {
            DeleteObject(bitmap);
            return picture;
        }
        CopyMemory(bits, raw.pixels, pixelBytes);
    }
    picture.bitmap = bitmap;
    picture.width = raw.width;
    picture.height = raw.height;
    picture.designWidth = raw.width / found;
    picture.designHeight = raw.height / found;
    return picture;
}

void DeletePicture(WinPicture &picture)
{
    if (picture.bitmap) DeleteObject(picture.bitmap);
    picture = WinPicture{};
}

void DrawPicture(HDC dc, const WinPicture &picture, int x, int y, bool keyed)
{
    if (!picture.bitmap) return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, picture.bitmap);
    if (keyed)
        TransparentBlt(dc, x, y, picture.width, picture.height, source, 0, 0, picture.width, picture.height,
                       kTransparentColour);
    else
        BitBlt(dc, x, y, picture.width, picture.height, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

void DrawPictureStretched(HDC dc, const WinPicture &picture, const RECT &target)
{
    if (!picture.bitmap) return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, picture.bitmap);
    TransparentBlt(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, source, 0, 0,
                   picture.width, picture.height, kTransparentColour);
    SelectObject(source, old);
    DeleteDC(source);
}

void DrawPictureAtDpi(HDC dc, const WinPicture &picture, POINT designTopLeft, int dpi, bool keyed)
{
    if (!picture.bitmap) return;
    const RECT design{designTopLeft.x, designTopLeft.y, designTopLeft.x + picture.designWidth,
                      designTopLeft.y + picture.designHeight};
    const RECT target = ScaleRectFromDesign(design, dpi);
    const int width = target.right - target.left;
    const int height = target.bottom - target.top;
    // Where the edges round apart (151 pixels at 150 % from 610.5 to 837.0) the
    // picture brought to the density is a pixel off: it is drawn as it is.
    if (std::abs(width - picture.width) <= 1 && std::abs(height - picture.height) <= 1) {
        DrawPicture(dc, picture, target.left, target.top, keyed);
        return;
    }
    if (keyed) {
        DrawPictureStretched(dc, picture, target);
        return;
    }
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, picture.bitmap);
    const int oldMode = SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);  // HALFTONE asks for it
    StretchBlt(dc, target.left, target.top, width, height, source, 0, 0, picture.width, picture.height, SRCCOPY);
    SetStretchBltMode(dc, oldMode);
    SelectObject(source, old);
    DeleteDC(source);
}

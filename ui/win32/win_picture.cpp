#include "win_picture.h"

#include "res/raw_picture.h"

namespace {

bool FindResourceBytes(unsigned id, const BYTE *&bytes, DWORD &size)
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10));  // RT_RCDATA
    if (!found) return false;
    HGLOBAL loaded = LoadResource(module, found);
    if (!loaded) return false;
    bytes = static_cast<const BYTE *>(LockResource(loaded));
    size = SizeofResource(module, found);
    return bytes && size > 0;
}

}  // namespace

WinPicture LoadPicture(unsigned id)
{
    WinPicture picture;
    const BYTE *bytes = nullptr;
    DWORD size = 0;
    RawPicture raw;
    if (!FindResourceBytes(id, bytes, size) || !ParseRawPicture(bytes, size, raw)) return picture;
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
    CopyMemory(bits, raw.pixels, static_cast<size_t>(raw.width) * static_cast<size_t>(raw.height) * kRawBytesPerPixel);
    picture.bitmap = bitmap;
    picture.width = raw.width;
    picture.height = raw.height;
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

#include "win_picture.h"

#include "res/resource_ids.h"
#include "res/ui_text.h"

#include <wincodec.h>

#include <cctype>
#include <string>

#include <vector>

namespace {

// Releases a COM interface when it goes out of scope.
template <typename T>
struct ComRef {
    T *p = nullptr;
    ~ComRef()
    {
        if (p) p->Release();
    }
    T **operator&() { return &p; }
    T *operator->() const { return p; }
};

// A button's caption is part of its picture: a translated language's buttons
// are stored as LANGUAGE_ID ("DE_134", "PT_BR_138") beside the English ones.
HRSRC FindPictureResource(HMODULE module, unsigned id)
{
    const LPCSTR rcdata = MAKEINTRESOURCEA(10);  // RT_RCDATA
    if (IsCaptionedBitmap(id) && !UiLanguage().empty()) {
        std::string name = UiLanguage() + "_" + std::to_string(id);
        for (char &c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (HRSRC found = FindResourceA(module, name.c_str(), rcdata)) return found;
    }
    return FindResourceA(module, MAKEINTRESOURCEA(id), rcdata);
}

bool FindResourceBytes(unsigned id, const BYTE *&bytes, DWORD &size)
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindPictureResource(module, id);
    if (!found) return false;
    HGLOBAL loaded = LoadResource(module, found);
    if (!loaded) return false;
    bytes = static_cast<const BYTE *>(LockResource(loaded));
    size = SizeofResource(module, found);
    return bytes && size > 0;
}

// The decoded pixels as top-down 32-bit BGRA rows.
bool DecodePng(const BYTE *bytes, DWORD size, std::vector<BYTE> &pixels, UINT &width, UINT &height)
{
    ComRef<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void **>(&factory))))
        return false;
    ComRef<IWICStream> stream;
    if (FAILED(factory->CreateStream(&stream)) || FAILED(stream->InitializeFromMemory(const_cast<BYTE *>(bytes), size)))
        return false;
    ComRef<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)))
        return false;
    ComRef<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, &frame))) return false;
    ComRef<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&width, &height)))
        return false;
    const UINT stride = width * 4;
    pixels.resize(static_cast<size_t>(stride) * height);
    return SUCCEEDED(converter->CopyPixels(nullptr, stride, static_cast<UINT>(pixels.size()), pixels.data()));
}

}  // namespace

WinPicture LoadPicture(unsigned id)
{
    WinPicture picture;
    const BYTE *bytes = nullptr;
    DWORD size = 0;
    std::vector<BYTE> pixels;
    UINT width = 0;
    UINT height = 0;
    if (!FindResourceBytes(id, bytes, size) || !DecodePng(bytes, size, pixels, width, height)) return picture;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top-down, as WIC gives the rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return picture;
    CopyMemory(bits, pixels.data(), pixels.size());
    picture.bitmap = bitmap;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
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

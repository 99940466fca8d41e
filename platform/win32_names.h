// The Win32 names the shared code is written against: the accelerator record,
// rectangles and points, the four key messages, the dialog results and MulDiv.
// On Windows they are <windows.h>'s own; elsewhere this header declares the
// same names with Windows' values and layouts. No other header declares them.
//
// On Windows most of these are macros, so nothing else may use these names
// for anything of its own.
#ifndef VELORIN_WIN32_NAMES_H
#define VELORIN_WIN32_NAMES_H

#ifdef _WIN32

// No min and max macros: they would break std::min and std::max. The build
// defines NOMINMAX for every target that uses this header, so a <windows.h>
// included before it (Dovrane.h includes one) is the same.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#else

#include <cstdint>
#include <cstdlib>

// The accelerator record and its flags (winuser.h). Like Windows' own, the
// record has no default member values: write ACCEL{} for an empty one.
constexpr uint8_t FVIRTKEY = 0x01;
constexpr uint8_t FSHIFT = 0x04;
constexpr uint8_t FCONTROL = 0x08;
constexpr uint8_t FALT = 0x10;

struct ACCEL {
    uint8_t fVirt;
    uint16_t key;
    uint16_t cmd;
};

// Client coordinates (windef.h).
struct RECT {
    int32_t left, top, right, bottom;
};
struct POINT {
    int32_t x, y;
};

// The keyboard messages the key capture reads (winuser.h).
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;

// Dialog and message box results (winuser.h).
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// a * b / c rounded to the nearest integer, halves away from zero; -1 when c is
// 0, as Windows answers a division by zero.
inline int MulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    const int64_t product = static_cast<int64_t>(a) * b;
    const int64_t half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

#endif

#endif

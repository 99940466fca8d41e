// The Windows headers the backend is written against. hidsdi.h and hidpi.h
// of mingw-w64 (its ddk/ headers on older releases) declare C functions
// without extern "C" of their own.
#ifndef DOVRANE_WINDOWS_HID_API_H
#define DOVRANE_WINDOWS_HID_API_H

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <dbt.h>
#include <setupapi.h>

extern "C" {
#include <hidsdi.h>
#include <hidpi.h>
}

#endif

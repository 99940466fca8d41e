/*
 * Dovrane — the device library of Velorin.
 *
 * Finds a PX-10 or PX-20 presenter remote among the HID interfaces of the
 * machine, opens it and exchanges the 16-byte key data block with it.
 * The library exports the ten functions below, unmangled, and two more that
 * hold the remote for one action of several transfers. Velorin loads it at
 * run time by the file name "Dovrane.dll" and binds the ten by name; it binds
 * the two where the library has them and goes on without them where not.
 *
 * All integers and BOOL results are 32 bits; BOOL results are exactly 0 or 1.
 * Model numbers: 0 = PX-10, 1 = PX-20.
 */
#ifndef DOVRANE_H
#define DOVRANE_H

#include <stdint.h>

#ifdef _WIN32
#include <windows.h>
#include <dbt.h>
#define DOVRANE_CALL WINAPI
typedef HWND DOVRANE_WINDOW;
#else
#define DOVRANE_CALL

typedef int32_t BOOL;

/* The device-change events the library reports, with the values Windows gives them. */
#define DBT_DEVICEARRIVAL 0x8000
#define DBT_DEVICEREMOVECOMPLETE 0x8004
#define DBT_DEVTYP_DEVICEINTERFACE 5

typedef struct DOVRANE_GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
} DOVRANE_GUID;

/* Common header of every device broadcast (DEV_BROADCAST_HDR). */
typedef struct DEV_BROADCAST_HDR {
    uint32_t dbch_size;
    uint32_t dbch_devicetype;
    uint32_t dbch_reserved;
} DEV_BROADCAST_HDR;

/* A device-interface broadcast (DEV_BROADCAST_DEVICEINTERFACE_A): the header,
 * the interface class, then the NUL-terminated device path. dbcc_size counts
 * the whole record including the path. */
typedef struct DEV_BROADCAST_DEVICEINTERFACE_A {
    uint32_t dbcc_size;
    uint32_t dbcc_devicetype;
    uint32_t dbcc_reserved;
    DOVRANE_GUID dbcc_classguid;
    char dbcc_name[1];
} DEV_BROADCAST_DEVICEINTERFACE_A;

/*
 * What stands for a window handle where the platform has no WM_DEVICECHANGE.
 * The program owns this record and keeps it alive while it is registered.
 * The library starts no thread: it asks the program's event loop to watch a
 * file descriptor, and the program calls `dispatch(dispatch_context, fd)`
 * from that loop when the descriptor is readable. The library then reports
 * each arrival and removal of a HID interface through `device_change`,
 * exactly as the platform would send WM_DEVICECHANGE (event type, broadcast
 * header). Once `unwatch_fd` returns, that dispatch is never called again.
 */
typedef struct DovraneNotifyWindow {
    void *context;
    /* Start watching fd for readability; call dispatch(dispatch_context, fd) when it is. */
    void (*watch_fd)(void *context, int fd, void (*dispatch)(void *dispatch_context, int fd), void *dispatch_context);
    /* Stop watching fd; called before the library closes it. */
    void (*unwatch_fd)(void *context, int fd);
    /* One device-change notification: event type and broadcast header. */
    void (*device_change)(void *context, uint32_t event_type, const DEV_BROADCAST_HDR *header);
} DovraneNotifyWindow;

typedef DovraneNotifyWindow *DOVRANE_WINDOW;
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Registers `window` for arrival and removal notifications of HID interfaces;
 * a null window cancels the registration. */
typedef void(DOVRANE_CALL *PFN_RegisterDeviceNotify)(DOVRANE_WINDOW window);
typedef void(DOVRANE_CALL *PFN_UnRegisterDeviceNotify)(void);
/* Lists the present remotes of a model; returns 0..10, or -1 for another model. */
typedef int32_t(DOVRANE_CALL *PFN_EnumDevice)(int32_t model);
/* Opens the listed remote at `index` of that model; 1 also when one is already open. */
typedef BOOL(DOVRANE_CALL *PFN_OpenDevice)(int32_t model, int32_t index);
typedef void(DOVRANE_CALL *PFN_CloseDevice)(void);
typedef BOOL(DOVRANE_CALL *PFN_IsOpenDevice)(void);
typedef BOOL(DOVRANE_CALL *PFN_IsOpenDeviceModel)(int32_t model);
/* Whether the remote opened as `model` is still listed (or, with none opened
 * as that model, whether any remote of that model is listed). */
typedef BOOL(DOVRANE_CALL *PFN_IsPluginDevice)(int32_t model);
/* Stores the 16-byte key data block in the open remote. */
typedef BOOL(DOVRANE_CALL *PFN_WriteKeyData)(const uint8_t *block);
/* Fetches the remote's 16-byte key data block; `block` is untouched on failure. */
typedef BOOL(DOVRANE_CALL *PFN_ReadKeyData)(uint8_t *block);
/* Holds the open remote for one action of several transfers (a store and its
 * read back, say): until the matching EndKeyDataAction no other program's
 * transfer comes between this program's. Holds nest; closing the remote ends
 * them. 1 when held; 0 with no remote open or when another program kept the
 * remote for the whole wait; then each transfer waits for its own turn. */
typedef BOOL(DOVRANE_CALL *PFN_BeginKeyDataAction)(void);
typedef void(DOVRANE_CALL *PFN_EndKeyDataAction)(void);

#ifdef DOVRANE_BUILDING_LIBRARY
#ifdef _WIN32
#define DOVRANE_API __declspec(dllexport)
#else
#define DOVRANE_API __attribute__((visibility("default")))
#endif
DOVRANE_API void DOVRANE_CALL RegisterDeviceNotify(DOVRANE_WINDOW window);
DOVRANE_API void DOVRANE_CALL UnRegisterDeviceNotify(void);
DOVRANE_API int32_t DOVRANE_CALL EnumDevice(int32_t model);
DOVRANE_API BOOL DOVRANE_CALL OpenDevice(int32_t model, int32_t index);
DOVRANE_API void DOVRANE_CALL CloseDevice(void);
DOVRANE_API BOOL DOVRANE_CALL IsOpenDevice(void);
DOVRANE_API BOOL DOVRANE_CALL IsOpenDeviceModel(int32_t model);
DOVRANE_API BOOL DOVRANE_CALL IsPluginDevice(int32_t model);
DOVRANE_API BOOL DOVRANE_CALL WriteKeyData(const uint8_t *block);
DOVRANE_API BOOL DOVRANE_CALL ReadKeyData(uint8_t *block);
DOVRANE_API BOOL DOVRANE_CALL BeginKeyDataAction(void);
DOVRANE_API void DOVRANE_CALL EndKeyDataAction(void);
#endif

#ifdef __cplusplus
}
#endif

#endif /* DOVRANE_H */

// The main window's client area as Active Accessibility sees it: one client
// object whose children (child ids 1 to 9) are the nine regions, each a push
// button with a name, focused and selected states and a place on the screen.
// A screen reader asks for it with WM_GETOBJECT; the window answers with
// AnswerGetObject. The object only reads what the window tells it through
// AccessibleRegions, so the window's own decisions stay where they are.
#ifndef VELORIN_WIN_ACCESSIBLE_H
#define VELORIN_WIN_ACCESSIBLE_H

#include "win32_names.h"

#include <oleacc.h>

#include <string>

// One region as a screen reader is told of it.
struct AccessibleRegion {
    std::string name;  // UTF-8
    RECT area;  // client coordinates, right and bottom exclusive
    bool focused;  // the region with the keyboard focus
    bool selected;  // the key box that capture writes into
    bool selectable;  // a key box (buttons are pressed, not selected)
    bool pressed;  // a button held down
    bool invisible;  // not drawn in the current view (a key box with no remote)
};

// What the accessible object asks of the window. Region indices run from 0.
class AccessibleRegions {
public:
    virtual ~AccessibleRegions() = default;
    // The client object's description: how to use the window from the keyboard.
    virtual std::string AccessibleWindowDescription() const = 0;
    virtual int AccessibleRegionCount() const = 0;
    virtual AccessibleRegion DescribeAccessibleRegion(int region) const = 0;
    // The region under a point of the client area, or -1.
    virtual int AccessibleRegionAt(POINT client) const = 0;
    // A screen reader's "take focus" on a region: as Tab landing there.
    virtual void FocusAccessibleRegion(int region) = 0;
    // A screen reader's default action on a region: as a click on it. It
    // may open a message box, so the window runs it after the call returns.
    virtual void DoAccessibleDefaultAction(int region) = 0;
};

// The child id of a region, and back (CHILDID_SELF is the client itself).
constexpr LONG AccessibleChildId(int region)
{
    return static_cast<LONG>(region) + 1;
}

class WinAccessible;
struct AccessibilityLibraries;

// Owns the window's accessible object, made (and oleacc and COM loaded) when
// a screen reader first asks for it. A reader may hold the object after the
// window is gone; Disconnect() makes every call on it fail from then on, and
// cuts off the readers in other processes.
class WinAccessibleHost {
public:
    WinAccessibleHost(HWND window, AccessibleRegions &regions);
    ~WinAccessibleHost();
    WinAccessibleHost(const WinAccessibleHost &) = delete;
    WinAccessibleHost &operator=(const WinAccessibleHost &) = delete;

    // WM_GETOBJECT for the client area (OBJID_CLIENT): the LRESULT to answer.
    LRESULT AnswerGetObject(WPARAM wParam);
    void Disconnect();

private:
    HWND m_window;
    AccessibleRegions &m_regions;
    const AccessibilityLibraries *m_libraries = nullptr;
    WinAccessible *m_object = nullptr;  // one reference held here
    bool m_bDisconnected = false;
};

// True when a WM_GETOBJECT asks for the client area's object.
bool AsksForClientObject(LPARAM lParam);

#endif

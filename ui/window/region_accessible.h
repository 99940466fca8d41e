// The window's nine regions as accessible objects (AT-SPI on Linux, UI
// Automation on Windows through Qt): the window's interface has one child
// button per region, named as ui/core says, with focused, selected and
// pressed states. The window raises the focus and name-change events.
#ifndef VELORIN_REGION_ACCESSIBLE_H
#define VELORIN_REGION_ACCESSIBLE_H

class CVelorinDlg;
class QAccessibleInterface;

// Makes Qt's accessibility build the window's interface with the regions.
// Call once before the window is shown; more calls change nothing.
void InstallRegionAccessibility();

// The accessible object of one region of the window (0..8), or null while
// accessibility is off.
QAccessibleInterface *RegionAccessible(CVelorinDlg *window, int region);

// Tell assistive technology what the window's core reported.
// The focus moved from one region to another (-1: none).
void NotifyRegionFocused(CVelorinDlg *window, int from, int to);
void NotifyRegionNameChanged(CVelorinDlg *window, int region);

#endif

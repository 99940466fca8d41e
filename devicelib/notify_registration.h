// Registering the program's window for arrival and removal of HID interfaces.
#ifndef DOVRANE_NOTIFY_REGISTRATION_H
#define DOVRANE_NOTIFY_REGISTRATION_H

#include "Dovrane.h"

namespace dovrane {

// Registers `window`; the same window again changes nothing, a null window
// cancels, and a different window cancels the earlier registration before it
// takes its place.
void RegisterWindow(DOVRANE_WINDOW window);

// Cancels the registration, if any.
void UnregisterWindow();

}  // namespace dovrane

#endif

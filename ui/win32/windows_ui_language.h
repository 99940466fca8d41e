// The user's preferred UI languages as Windows keeps them for this thread
// (the user's choice, then the system's fall-backs), most preferred first,
// as names such as "de-DE".
#ifndef VELORIN_WINDOWS_UI_LANGUAGE_H
#define VELORIN_WINDOWS_UI_LANGUAGE_H

#include <string>
#include <vector>

std::vector<std::string> ThreadPreferredUiLanguages();

#endif

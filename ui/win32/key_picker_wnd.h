// The key picker as a native dialog: Ctrl, Shift and Alt checkboxes, a search
// box that filters the list as it is typed, and the list of every key table
// name. For a combination that cannot be typed (Ctrl+Alt+Del, Windows+L, a key
// the keyboard lacks); the window stores the answer as typing would.
#ifndef VELORIN_KEY_PICKER_WND_H
#define VELORIN_KEY_PICKER_WND_H

#include "key_picker.h"
#include "win32_names.h"

#include <optional>

// Runs the dialog modally over `owner`, starting from `start`; the picked
// combination after OK, none after Cancel, Esc or the close box.
std::optional<PickedCombination> RunKeyPickerWindow(HWND owner, const PickedCombination &start);

#endif

// The small dialog that asks which remote to edit when both models are plugged
// in: a list of the two models, a front view of the selected one, and OK. Its
// answer is the entry selected when it closes, however it was closed.
#ifndef VELORIN_SELECT_MODEL_WND_H
#define VELORIN_SELECT_MODEL_WND_H

#include "model.h"
#include "win32_names.h"

// Runs the dialog modally over `owner` and returns the selected model.
Model RunSelectModelWindow(HWND owner);

#endif

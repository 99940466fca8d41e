// Ids of the Win32 program's own resources (the model dialog's template and
// its controls). Plain #defines: velorin.rc includes this header too.
#ifndef VELORIN_WIN_RESOURCE_IDS_H
#define VELORIN_WIN_RESOURCE_IDS_H

#define IDD_SELECT_MODEL 102
#define IDC_MODEL_LIST 1000
#define IDC_PREVIEW_FRAME 1001

#endif

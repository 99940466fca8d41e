// Ids of the Win32 program's own resources (the model dialog's and the key
// picker's templates and their controls). Plain #defines: velorin.rc includes this header too.
#ifndef VELORIN_WIN_RESOURCE_IDS_H
#define VELORIN_WIN_RESOURCE_IDS_H

#define IDD_SELECT_MODEL 102
#define IDC_MODEL_LIST 1000
#define IDC_PREVIEW_FRAME 1001
#define IDC_SELECT_LABEL 1004

#define IDD_KEY_PICKER 103
#define IDC_PICK_CTRL 1010
#define IDC_PICK_SHIFT 1011
#define IDC_PICK_ALT 1012
#define IDC_PICK_SEARCH_LABEL 1013
#define IDC_PICK_SEARCH 1014
#define IDC_PICK_LIST 1015

#endif

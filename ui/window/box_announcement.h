// Telling a screen reader that a key box answered a key of the remote.
#ifndef VELORIN_BOX_ANNOUNCEMENT_H
#define VELORIN_BOX_ANNOUNCEMENT_H

class CVelorinDlg;

// An alert raised on the box (slot 0..5), whose accessible name says which
// key of the remote it is and what it holds; on the window while
// accessibility is off.
void AnnounceBoxAnswered(CVelorinDlg *window, int slot);

#endif

// Telling a screen reader that a key box answered a key of the remote.
#ifndef VELORIN_BOX_ANNOUNCEMENT_H
#define VELORIN_BOX_ANNOUNCEMENT_H

class QWidget;

// An alert on the window, pointing at the box (slot 0..5) where the window's
// accessible object has the boxes as children; the box's accessible name says
// which key it is and what it holds.
void AnnounceBoxAnswered(QWidget *window, int slot);

#endif

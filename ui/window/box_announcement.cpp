/*
 * Raises one accessibility alert per call, on the box's own interface when there is one and
 * otherwise on the window as a whole.
 */
#include "box_announcement.h"

#include "region_accessible.h"
#include "velorin_dlg.h"

#include <QAccessible>
#include <QAccessibleEvent>

void AnnounceBoxAnswered(CVelorinDlg *window, int slot)
{
    if (QAccessibleInterface *box = RegionAccessible(window, slot)) {
        QAccessibleEvent event(box, QAccessible::Alert);
        QAccessible::updateAccessibility(&event);
        return;
    }
    QAccessibleEvent event(window, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

#include "box_announcement.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QWidget>

void AnnounceBoxAnswered(QWidget *window, int slot)
{
    QAccessibleEvent event(window, QAccessible::Alert);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(window);
    // Children 0..5 are the boxes only when the window exposes all nine regions.
    if (accessible && accessible->childCount() >= 9 && slot >= 0 && slot < 6) event.setChild(slot);
    QAccessible::updateAccessibility(&event);
}

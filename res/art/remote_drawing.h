// The front view of a remote, drawn in its own 108 x 286 frame. The model pictures place it
// in their middle; the model selection dialog shows it on its own.
#ifndef VELORIN_ART_REMOTE_DRAWING_H
#define VELORIN_ART_REMOTE_DRAWING_H

#include "slot_geometry.h"

#include <QPainter>
#include <QPointF>
#include <QSize>

namespace art {

enum class Model {
    PX10,
    PX20
};

constexpr QSize kRemoteFrame(108, 286);

// Draws the whole remote; the painter's origin is the frame's top-left corner.
void drawRemote(QPainter &painter, Model model);

// The outline of the remote's body, for its shadow.
QPainterPath remoteBodyOutline();

// Where a leader line meets a key (a point on the key, clear of its symbol).
QPointF keyAnchor(RemoteKey key);

// Short model name as the remote and the window title spell it.
const char *modelName(Model model);

}  // namespace art

#endif

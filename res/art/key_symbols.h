// The symbols printed on the remotes' keys.
#ifndef VELORIN_ART_KEY_SYMBOLS_H
#define VELORIN_ART_KEY_SYMBOLS_H

#include <QColor>
#include <QPainter>
#include <QPointF>

namespace art {

enum class KeySymbol {
    ArrowUp,
    ArrowDown,
    DoubleArrowRight,
    DoubleArrowLeft,
    Play,
    Pause,
    Plus,
    Minus,
    PlayPause,
    Stop,
};

// Draws `symbol` centred on `centre`, about `size` pixels across.
void drawKeySymbol(QPainter &painter, KeySymbol symbol, QPointF centre, qreal size, const QColor &colour);

}  // namespace art

#endif

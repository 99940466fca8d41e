// The colours every picture shares, so the window, the dialog and the icon read as one product.
#ifndef VELORIN_ART_PALETTE_H
#define VELORIN_ART_PALETTE_H

#include <QColor>

namespace art {

// The transparent colour of slot bitmaps and front views.
inline const QColor kMagenta(255, 0, 255);

inline const QColor kAccent(240, 132, 30);  // leader lines, selection border, logo ring
inline const QColor kAccentLight(255, 178, 92);
inline const QColor kAccentDark(196, 98, 14);

inline const QColor kHeaderTop(58, 61, 66);
inline const QColor kHeaderBottom(34, 36, 40);
inline const QColor kHeaderText(246, 246, 247);
inline const QColor kHeaderSubText(170, 174, 180);

inline const QColor kField(221, 222, 224);  // light grey field behind the remote
inline const QColor kFieldCentre(234, 235, 237);  // the soft glow behind the remote
inline const QColor kFieldLine(246, 247, 248);  // the light line above the footer

inline const QColor kFooterTop(190, 193, 197);
inline const QColor kFooterBottom(150, 154, 159);
inline const QColor kFooterMid(170, 173, 178);

inline const QColor kButtonTop(92, 97, 104);
inline const QColor kButtonBottom(46, 49, 54);
inline const QColor kButtonEdge(30, 32, 36);
inline const QColor kButtonText(255, 255, 255);

inline const QColor kBoxFace(255, 255, 255);
inline const QColor kBoxFaceBottom(243, 244, 246);
inline const QColor kBoxEdge(176, 180, 186);
inline const QColor kBoxShadow(120, 124, 130);

inline const QColor kLinen(206, 207, 209);

}  // namespace art

#endif

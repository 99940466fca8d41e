// Shared pieces of the window tests: the fake Dovrane with the notification
// window it was given, a message box recorder, and picture helpers.
#ifndef VELORIN_TESTS_WINDOW_FIXTURE_H
#define VELORIN_TESTS_WINDOW_FIXTURE_H

#include "../core/fake_dovrane.h"
#include "message_box.h"
#include "velorin_dlg.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

// The fake Dovrane's entry points, with RegisterDeviceNotify also keeping the
// window it was given so a test can deliver notifications through it.
DovraneApi WindowTestApi();
DOVRANE_WINDOW RegisteredWindow();
void ResetWindowTestState();

// The main window on `api`, its first device check run as when it opens.
std::unique_ptr<CVelorinDlg> OpenVelorinWindow(DovraneApi &api);

// Records every message box and answers it with `answer`.
struct MessageBoxRecorder {
    explicit MessageBoxRecorder(int answer);
    ~MessageBoxRecorder();
    QStringList texts;
    QList<MessageBoxRequest> requests;
};

// The stored picture of a bitmap id with the transparent colour keyed out.
QImage KeyedResourceImage(unsigned id);

// True when every pixel of `part` equals the picture drawn at `origin` in
// `screen`, where the picture is not transparent; transparent pixels must show
// `under` (the same region of what lies beneath) instead.
bool ShowsPictureAt(const QImage &screen, const QImage &picture, QPoint origin, const QImage &under, QRect part);

#endif

#include "key_capture_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

KeyCaptureFilter::KeyCaptureFilter(QWidget *window, Translator translator, PreTranslate preTranslate)
    : m_window(window), m_translator(std::move(translator)), m_preTranslate(std::move(preTranslate))
{
    QCoreApplication::instance()->installEventFilter(this);
}

KeyCaptureFilter::~KeyCaptureFilter()
{
    if (QCoreApplication *app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool KeyCaptureFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    // The window's only child (the keyboard note) never takes the focus, so its
    // own key events are addressed to it; this also keeps a propagated event
    // from being offered twice.
    if (watched != m_window) return false;
    const std::optional<KeyMessage> message = m_translator(*static_cast<QKeyEvent *>(event));
    if (!message) return false;
    return m_preTranslate(*message);
}

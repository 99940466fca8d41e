// Key events for the main window pass through here before the window's own
// key handling: each is turned into a Windows key message and offered to key
// capture, which may take it. Only events for the main window itself are
// offered; typing into a message box or the model dialog never changes a label.
#ifndef VELORIN_KEY_CAPTURE_FILTER_H
#define VELORIN_KEY_CAPTURE_FILTER_H

#include "key_message.h"

#include <QObject>

#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

class KeyCaptureFilter : public QObject {
    Q_OBJECT
public:
    using Translator = std::function<std::optional<KeyMessage>(const QKeyEvent &)>;
    using PreTranslate = std::function<bool(const KeyMessage &)>;

    // Installs itself on the application; removed again when destroyed.
    KeyCaptureFilter(QWidget *window, Translator translator, PreTranslate preTranslate);
    ~KeyCaptureFilter() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    Translator m_translator;
    PreTranslate m_preTranslate;
};

#endif

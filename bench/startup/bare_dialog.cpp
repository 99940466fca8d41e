// The yardstick for Velorin's start-up: an empty 600 x 400 Qt dialog, started
// the same way and painted by the same toolkit, with nothing else to do.
// With --text it also shows one line of text, so that it pays, as every program
// that draws text does, for starting the system's font configuration.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Bare dialog"));
    dialog.setFixedSize(600, 400);
    if (app.arguments().contains(QStringLiteral("--text"))) {
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(QStringLiteral("Device Not Found!")), 0, Qt::AlignCenter);
    }
    return dialog.exec();
}

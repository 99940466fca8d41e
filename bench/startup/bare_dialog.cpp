// The yardstick for Velorin's start-up: an empty 600 x 400 Qt dialog, started
// the same way and painted by the same toolkit, with nothing else to do.
#include <QApplication>
#include <QDialog>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Bare dialog"));
    dialog.setFixedSize(600, 400);
    return dialog.exec();
}

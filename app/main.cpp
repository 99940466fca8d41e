// Velorin: reprograms the six keys of a PX-10 or PX-20 presenter remote.
#include "ui_translation.h"
#include "velorin_app.h"

#include <QApplication>

CVelorinApp theApp;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Before anything is shown: the start-up errors are in the user's language too.
    InstallUiTranslation();
    // The main window runs in a loop of its own; closing it ends the program here.
    QApplication::setQuitOnLastWindowClosed(false);
    theApp.InitInstance();  // false on every path
    return theApp.ExitInstance();
}

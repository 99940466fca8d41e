// Velorin: reprograms the six keys of a PX-10 or PX-20 presenter remote.
#include "velorin_app.h"

#include <QApplication>

CVelorinApp theApp;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // The main window runs in a loop of its own; closing it ends the program here.
    QApplication::setQuitOnLastWindowClosed(false);
    theApp.InitInstance();  // false on every path
    return theApp.ExitInstance();
}

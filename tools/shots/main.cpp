#include "shots.h"

#include "app/startup.h"

#include <QApplication>
#include <QTextStream>

// kaverlon-shots OUTDIR: saves one PNG per window state into OUTDIR.
int main(int argc, char **argv)
{
    Startup::Policies();
    QApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        QTextStream(stderr) << "usage: kaverlon-shots OUTDIR\n";
        return 2;
    }
    Shots shots(app.arguments().at(1));
    return shots.Run() == 0 ? 0 : 1;
}

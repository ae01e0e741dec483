/*
 * Starts the player: policies are set before QApplication exists, then one instance claims the
 * start and runs the window.
 */
#include "app/instance.h"
#include "app/mpris.h"
#include "app/startup.h"
#include "app/win.h"
#include "ui/desktopopener.h"
#include "base/relaunch.h"

#include <QApplication>

// Runs the player, or hands the start's argument to the player already running.
static int Run(int argc, char *argv[])
{
    QApplication app(argc, argv);
    DesktopOpener::Install();
    Instance instance;
    // value(1) gives an empty string when the program was started without an argument.
    const Instance::Claimed claimed = instance.Claim(QCoreApplication::arguments().value(1));
    if (claimed != Instance::First)
        return claimed == Instance::HandedOver ? 0 : 1;
    Startup startup;
    if (!startup.Prepare())
        return Startup::DbFailure();
    Win win;
    Mpris mpris(&win);
    QObject::connect(&instance, &Instance::Arrived, &win, &Win::Link);
    for (const QString &argument : instance.Take())
        win.Link(argument);
    return app.exec();
}

int main(int argc, char *argv[])
{
    Startup::Policies();
    const int code = Run(argc, argv);
    // Run() has returned, so its window and instance are destroyed before the program is executed
    // again.
    if (Relaunch::Requested())
        Relaunch::Exec();
    return code;
}

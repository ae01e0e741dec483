#include "app/startup.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    Startup::Policies();
    QApplication app(argc, argv);
    Startup startup;
    if (!startup.Prepare())
        return Startup::DbFailure();
    QLabel win(QStringLiteral("Version ") + QCoreApplication::applicationVersion());
    win.show();
    return app.exec();
}

#include "app/startup.h"
#include "app/win.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    Startup::Policies();
    QApplication app(argc, argv);
    Startup startup;
    if (!startup.Prepare())
        return Startup::DbFailure();
    Win win;
    return app.exec();
}

#include "app/resources.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InitResources();
    QLabel label("KAVERLON");
    label.show();
    return app.exec();
}

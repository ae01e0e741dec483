#include "settle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

void Settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void FocusAsByTab(QWidget *control)
{
    QApplication::setActiveWindow(control->window());
    control->setFocus(Qt::TabFocusReason);
    Settle();
}

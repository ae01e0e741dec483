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
    // A control that has the focus already takes it anew, as Tab arriving on it.
    control->clearFocus();
    control->setFocus(Qt::TabFocusReason);
    Settle();
}

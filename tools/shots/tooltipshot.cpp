/*
 * Composes a picture of the window with its visible tool tips painted at their screen positions,
 * held by a label of the same size.
 */
#include "tooltipshot.h"

#include "app/win.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>

QLabel *WithToolTip(Win &win)
{
    QPixmap picture = win.grab();
    QPainter painter(&picture);
    // Qt keeps its tool tip class private, so the class name is the way to recognize one.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            painter.drawPixmap(win.mapFromGlobal(widget->pos()), widget->grab());
    painter.end();
    auto *label = new QLabel;
    label->setPixmap(picture);
    label->resize(picture.size());
    return label;
}

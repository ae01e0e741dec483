/*
 * One keeper per overlay, found again among its direct children, filters the overlay's events and
 * acts on Hide.
 */
#include "widgets/focusreturn.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

FocusReturn::FocusReturn(QWidget *overlay) : QObject(overlay), overlay(overlay) { overlay->installEventFilter(this); }

void FocusReturn::Take(QWidget *overlay, QWidget *control)
{
    auto *keeper = overlay->findChild<FocusReturn *>(QString(), Qt::FindDirectChildrenOnly);
    if (!keeper)
        keeper = new FocusReturn(overlay);
    QWidget *focus = QApplication::focusWidget();
    // Focus already inside the overlay is not recorded, so a second Take keeps the outside widget.
    if (focus && !overlay->isAncestorOf(focus) && focus != overlay)
        keeper->before = focus;
    control->setFocus(Qt::OtherFocusReason);
}

bool FocusReturn::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::Hide)
        return false;
    QWidget *focus = QApplication::focusWidget();
    // Focus that has meanwhile moved to a visible widget outside the overlay is left alone.
    if (before && before->isVisible() && (!focus || overlay->isAncestorOf(focus) || !focus->isVisible()))
        before->setFocus(Qt::OtherFocusReason);
    before = nullptr;
    return false;
}

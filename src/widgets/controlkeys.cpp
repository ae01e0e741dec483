/*
 * A single event filter on the application object sees key presses before their receivers do.
 * Returning true ends the delivery; returning false lets the key go on as usual.
 */
#include "widgets/controlkeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>

void ControlKeys::Install()
{
    static ControlKeys *keys = nullptr;
    if (keys)
        return;
    keys = new ControlKeys(qApp);
    qApp->installEventFilter(keys);
}

bool ControlKeys::eventFilter(QObject *watched, QEvent *event)
{
    // An unhandled key press is offered to the parents in turn; testing for the focus widget keeps
    // it from being answered again there.
    if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget())
        return false;
    auto *focus = static_cast<QWidget *>(watched);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Enter on the number pad carries KeypadModifier, which must not count as a held modifier.
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        auto *button = qobject_cast<QAbstractButton *>(focus);
        if (!button || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
    if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
        const QRect place = focus->rect();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, place.center(), focus->mapToGlobal(place.center()));
        QApplication::sendEvent(focus, &menu);
        return true;
    }
    return false;
}

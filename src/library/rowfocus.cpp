#include "library/rowfocus.h"

#include "widgets/focusorder.h"

#include <QKeyEvent>

RowFocus::RowFocus(QWidget *row, std::function<void()> use) : QObject(row), row(row), use(std::move(use))
{
}

void RowFocus::Attach(QWidget *row, std::function<void()> use)
{
    row->setFocusPolicy(Qt::TabFocus);
    row->installEventFilter(new RowFocus(row, std::move(use)));
}

bool RowFocus::Is(const QWidget *widget)
{
    return widget && widget->findChild<RowFocus *>(QString(), Qt::FindDirectChildrenOnly);
}

bool RowFocus::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        Move(static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down, false);
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        Move(static_cast<QKeyEvent *>(event)->key() == Qt::Key_End, true);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (use)
            use();
        return true;
    default:
        return false;
    }
}

void RowFocus::Move(bool down, bool toEnd)
{
    QWidget *target = nullptr;
    // The chain runs round through the window: the list ends there.
    for (QWidget *next = row; (next = down ? next->nextInFocusChain() : next->previousInFocusChain()) != row &&
                              next != row->window();) {
        if (!next->isVisible() || !next->isEnabled() || !Is(next))
            continue;
        target = next;
        if (!toEnd)
            break;
    }
    if (!target)
        return;
    target->setFocus(Qt::TabFocusReason);
    FocusOrder::Reveal(target);
}

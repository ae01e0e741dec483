#include "library/rowfocus.h"

#include "widgets/focusorder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

RowFocus::RowFocus(QWidget *row, std::function<void()> use) : QObject(row), row(row), use(std::move(use))
{
}

void RowFocus::Attach(QWidget *row, std::function<void()> use)
{
    static const bool watching = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, &RowFocus::Lost);
        return true;
    }();
    Q_UNUSED(watching);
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

// A row that goes while it has the focus (deleted, its course or note removed) hands the focus to
// the row below it among its siblings, or else the one above it, once the event loop turns: never
// to nothing. The focus chain is being taken apart by then; the siblings are not.
void RowFocus::Lost(QWidget *old, QWidget *now)
{
    if (now || !old || !Is(old) || !old->parentWidget() || !old->window()->isActiveWindow())
        return;
    const int y = old->y();
    QPointer<QWidget> below;
    QPointer<QWidget> above;
    for (QObject *child : old->parentWidget()->children()) {
        auto *row = qobject_cast<QWidget *>(child);
        if (!row || row == old || !row->isVisible() || !row->isEnabled() || !Is(row))
            continue;
        if (row->y() > y && (!below || row->y() < below->y()))
            below = row;
        if (row->y() < y && (!above || row->y() > above->y()))
            above = row;
    }
    QTimer::singleShot(0, qApp, [below, above] {
        if (QApplication::focusWidget())
            return;
        for (QWidget *row : {below.data(), above.data()})
            if (row && row->isVisible()) {
                row->setFocus(Qt::OtherFocusReason);
                return;
            }
    });
}

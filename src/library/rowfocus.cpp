#include "library/rowfocus.h"

#include <QFrame>
#include <QKeyEvent>
#include <QScrollArea>

RowFocus::RowFocus(QWidget *row, std::function<void()> use) : QObject(row), row(row), use(std::move(use))
{
}

void RowFocus::Attach(QWidget *row, std::function<void()> use)
{
    row->setFocusPolicy(Qt::TabFocus);
    row->installEventFilter(new RowFocus(row, std::move(use)));
}

static bool RowKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool RowFocus::Takes(const QWidget *focus, int key)
{
    return focus && RowKey(key) && focus->findChild<RowFocus *>(QString(), Qt::FindDirectChildrenOnly);
}

bool RowFocus::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        Outline(event->type() == QEvent::FocusIn);
        return false;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (!RowKey(key))
            return false;
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            Move(key == Qt::Key_Down);
        else if (use)
            use();
        return true;
    }
    case QEvent::Resize:
        if (outline)
            outline->resize(row->size());
        return false;
    default:
        return false;
    }
}

void RowFocus::Move(bool down)
{
    QWidget *next = row;
    while ((next = down ? next->nextInFocusChain() : next->previousInFocusChain()) != row) {
        if (!next->isVisible() || !next->isEnabled() ||
            !next->findChild<RowFocus *>(QString(), Qt::FindDirectChildrenOnly))
            continue;
        next->setFocus(Qt::TabFocusReason);
        for (QWidget *up = next->parentWidget(); up; up = up->parentWidget()) {
            if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
                scroll->ensureWidgetVisible(next);
                break;
            }
        }
        return;
    }
}

void RowFocus::Outline(bool on)
{
    if (!outline) {
        if (!on)
            return;
        outline = new QFrame(row);
        outline->setObjectName("rowFocus");
        outline->setAttribute(Qt::WA_TransparentForMouseEvents);
        outline->setStyleSheet("#rowFocus {border: 2px solid #4da3ff; border-radius: 2px; background: transparent;}");
    }
    outline->setGeometry(row->rect());
    outline->raise();
    outline->setVisible(on);
}

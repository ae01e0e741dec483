#include "widgets/focusorder.h"

#include <QScrollArea>
#include <QWidget>
#include <algorithm>

namespace {
bool Reachable(const QWidget *widget, const QWidget *window)
{
    return (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() && widget->isEnabled() &&
           widget->isVisibleTo(window) && widget->window() == window;
}

// Where the widget stands in the order of parts: the innermost part holding it.
int Rank(const QWidget *widget, const QVector<QWidget *> &parts)
{
    int rank = int(parts.size());
    const QWidget *holder = nullptr;
    for (int i = 0; i < parts.size(); ++i) {
        const QWidget *part = parts[i];
        if (!part || !(part == widget || part->isAncestorOf(widget)))
            continue;
        if (!holder || holder->isAncestorOf(part)) {
            holder = part;
            rank = i;
        }
    }
    return rank;
}
}

QVector<QWidget *> FocusOrder::Chain(QWidget *window, const QVector<QWidget *> &parts)
{
    QVector<QWidget *> chain;
    for (QWidget *widget = window->nextInFocusChain(); widget && widget != window; widget = widget->nextInFocusChain())
        if (Reachable(widget, window))
            chain.append(widget);
    std::stable_sort(chain.begin(), chain.end(),
                     [&](QWidget *a, QWidget *b) { return Rank(a, parts) < Rank(b, parts); });
    return chain;
}

bool FocusOrder::Move(QWidget *window, const QVector<QWidget *> &parts, bool next)
{
    const QVector<QWidget *> chain = Chain(window, parts);
    if (chain.isEmpty())
        return false;
    const int at = int(chain.indexOf(window->focusWidget()));
    const int count = int(chain.size());
    int to;
    if (at < 0)
        to = next ? 0 : count - 1;
    else
        to = (at + (next ? 1 : count - 1)) % count;
    chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    Reveal(chain[to]);
    return true;
}

void FocusOrder::Reveal(QWidget *widget)
{
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
            scroll->ensureWidgetVisible(widget);
            return;
        }
    }
}

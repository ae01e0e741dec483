/*
 * Works out a window's Tab order by regrouping Qt's own focus chain according to a list of parts,
 * and moves the focus along it with wrap-around. Chain returns the order; Move takes a step in it
 * and has Reveal scroll the new control into view.
 */
#include "widgets/focusorder.h"

#include <QScrollArea>
#include <QWidget>
#include <algorithm>

namespace {
bool Reachable(const QWidget *widget, const QWidget *window)
{
    // A control with a focus proxy is left out because its focus would land on the proxy.
    return (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() && widget->isEnabled() &&
           widget->isVisibleTo(window) && widget->window() == window;
}

// Where the widget stands in the order of parts: the innermost part holding it.
int Rank(const QWidget *widget, const QVector<QWidget *> &parts)
{
    // Controls outside all parts get the highest rank and so come last.
    int rank = int(parts.size());
    const QWidget *holder = nullptr;
    for (int i = 0; i < parts.size(); ++i) {
        const QWidget *part = parts[i];
        if (!part || !(part == widget || part->isAncestorOf(widget)))
            continue;
        // If part 1 lies inside part 0, a control in part 1 ranks 1 although part 0 holds it too.
        if (!holder || holder->isAncestorOf(part)) {
            holder = part;
            rank = i;
        }
    }
    return rank;
}
}

// The reachable controls in order, and `also` in its place among them.
static QVector<QWidget *> Ordered(QWidget *window, const QVector<QWidget *> &parts, const QWidget *also)
{
    QVector<QWidget *> chain;
    // The focus chain is a ring, so the walk ends on coming back to the window.
    for (QWidget *widget = window->nextInFocusChain(); widget && widget != window; widget = widget->nextInFocusChain())
        if (widget == also || Reachable(widget, window))
            chain.append(widget);
    // The sort has to be stable to keep Qt's order within a part.
    std::stable_sort(chain.begin(), chain.end(),
                     [&](QWidget *a, QWidget *b) { return Rank(a, parts) < Rank(b, parts); });
    return chain;
}

QVector<QWidget *> FocusOrder::Chain(QWidget *window, const QVector<QWidget *> &parts)
{
    return Ordered(window, parts, nullptr);
}

bool FocusOrder::Move(QWidget *window, const QVector<QWidget *> &parts, bool next)
{
    // A control that hides or turns off with the focus hands it to its neighbour in the order.
    QWidget *focus = window->focusWidget();
    QVector<QWidget *> chain = Ordered(window, parts, focus);
    const int at = int(chain.indexOf(focus));
    const bool gone = at >= 0 && !Reachable(focus, window);
    if (gone)
        chain.remove(at);
    const int count = int(chain.size());
    if (count == 0)
        return false;
    int to;
    // Once a gone control is removed, its successor sits at `at`. With 4 controls and the last one
    // gone, at = 3 and count = 3: forward gives 3 % 3 = 0, backward (3 + 3 - 1) % 3 = 2. With no
    // focus in the chain, the move starts from either end.
    if (at < 0)
        to = next ? 0 : count - 1;
    else if (gone)
        to = next ? at % count : (at + count - 1) % count;
    else
        to = (at + (next ? 1 : count - 1)) % count;
    chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    Reveal(chain[to]);
    return true;
}

void FocusOrder::Reveal(QWidget *widget)
{
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        // Only the nearest enclosing scroll area is scrolled.
        if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
            scroll->ensureWidgetVisible(widget);
            return;
        }
    }
}

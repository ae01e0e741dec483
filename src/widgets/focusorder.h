#pragma once

#include <QVector>

class QWidget;

// The order in which Tab and Shift+Tab go through a window: part by part in the order given
// (a widget belongs to the innermost part that holds it), and inside a part in the order the
// widgets were made. Widgets made later (rows built as they come in sight, an exam's options)
// take their place in their part at once.
class FocusOrder
{
public:
    // Moves the focus of `window` to the next control (or the previous one); false when the window
    // has none.
    static bool Move(QWidget *window, const QVector<QWidget *> &parts, bool next);
    // The window's controls that Tab reaches, in that order.
    static QVector<QWidget *> Chain(QWidget *window, const QVector<QWidget *> &parts);
    // Scrolls the scroll area that holds the widget, if any, until the widget is in sight.
    static void Reveal(QWidget *widget);
};

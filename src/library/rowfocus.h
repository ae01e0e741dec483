#pragma once

#include <QObject>
#include <functional>

class QWidget;

// The keyboard on a row of the side panel: the row is reached with Tab, Up and Down move to the
// row before or after it, Home and End to the first and last, Enter and Space use it as a click
// would. A click does not focus a row, so the window's keys stay with the window.
class RowFocus : public QObject
{
    Q_OBJECT
public:
    // Gives the row its keys; `use` runs on Enter.
    static void Attach(QWidget *row, std::function<void()> use);
    // Whether the widget is such a row.
    static bool Is(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RowFocus(QWidget *row, std::function<void()> use);
    static void Lost(QWidget *old, QWidget *now);
    // Moves the focus to the next visible row in the focus chain, down or up, or to the last
    // one that way.
    void Move(bool down, bool toEnd);

    QWidget *row;
    std::function<void()> use;
};

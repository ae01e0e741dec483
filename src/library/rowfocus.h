#pragma once

#include <QObject>
#include <functional>

class QFrame;
class QWidget;

// The keyboard on a row of the side panel: the row is reached with Tab, Up and Down move to the
// row before or after it, Enter uses it as a click would, and an outline marks it while it has
// the focus. A click does not focus a row, so the window's keys stay with the window.
class RowFocus : public QObject
{
    Q_OBJECT
public:
    // Gives the row its keys; `use` runs on Enter.
    static void Attach(QWidget *row, std::function<void()> use);
    // Whether the widget with the focus is a row that takes this key itself.
    static bool Takes(const QWidget *focus, int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RowFocus(QWidget *row, std::function<void()> use);
    // Moves the focus to the next visible row in the focus chain, down or up.
    void Move(bool down);
    void Outline(bool on);

    QWidget *row;
    std::function<void()> use;
    QFrame *outline = nullptr;
};

#pragma once

#include <QFrame>

class QGridLayout;
class QLabel;

// The keys overlay of the player area: every key of the window with what it does, read from
// the key table, under where it acts, and the keys of the focused control. Any key or click
// closes it.
class MHelp : public QFrame
{
    Q_OBJECT
public:
    explicit MHelp(QWidget *parent = nullptr);

    // Fills the list in the interface's language and puts the overlay on top.
    void Show();

    QLabel *title;
    QGridLayout *grid;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    // A heading over the keys that act in one place, and a line of keys with what they do.
    void Section(int row, const QString &text);
    void Line(int row, const QString &keys, const QString &text);
};

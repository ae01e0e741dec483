#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// An overlay that takes the keyboard's focus gives it back when it hides: Take moves the focus to
// a control of the overlay and, the first time, remembers what had it before; hiding the overlay
// with the focus inside hands it back there.
class FocusReturn : public QObject
{
    Q_OBJECT
public:
    static void Take(QWidget *overlay, QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusReturn(QWidget *overlay);

    QWidget *overlay;
    QPointer<QWidget> before;
};

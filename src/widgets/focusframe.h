#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The one focus frame of the application: 2 px in the accent around the control that took the
// keyboard focus from the keyboard or from the program (not from a click), drawn just outside the
// control, so that it never covers the control's text in either direction, and held inside the
// control's parent where the control reaches its edge. It follows the control as it moves,
// resizes, hides or goes, and comes back with the window's activation.
class FocusFrame : public QObject
{
    Q_OBJECT
public:
    // Frames the focus of every window of the application from now on.
    static void Install();
    // The control framed now, or null.
    static QWidget *Framed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    void Focused(QWidget *widget, Qt::FocusReason reason);
    void Follow(QWidget *control);
    void Place();

    QPointer<QWidget> control;    // framed now
    QPointer<QWidget> remembered; // framed when the window last lost the activation
    QPointer<QWidget> frame;      // lives in the control's parent, and goes with it
};

#pragma once

#include <QObject>

// Keys that every focused control of the application answers alike: Enter and Return use a
// focused button, check box or option as a click does (as Space does), and Shift+F10 opens the
// focused control's menu as the Menu key does.
class ControlKeys : public QObject
{
    Q_OBJECT
public:
    // Answers those keys in every window of the application from now on.
    static void Install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

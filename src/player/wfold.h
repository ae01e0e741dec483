#pragma once

#include <QWidget>

class QAbstractButton;
class WSlider;

// A foot-bar control that opens its slider while the pointer rests on it or the keyboard focus
// is on its button or its slider, and folds it away after: Tab reaches the button, opens the
// slider and goes on to it.
class WFold : public QWidget
{
    Q_OBJECT
public:
    WFold(int restWidth, int openWidth, QWidget *parent = nullptr);

    WSlider *slider;

protected:
    // Watches `button` and the slider for the focus.
    void Watch(QAbstractButton *button);
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Open(bool open);
    bool Held() const;

    int restWidth;
    int openWidth;
};

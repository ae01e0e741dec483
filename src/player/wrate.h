#pragma once

#include <QWidget>

class QLabel;
class WSlider;

// Playback-rate control: a label showing the rate, and a slider of 0.1x steps that opens on hover.
class WRate : public QWidget
{
    Q_OBJECT
public:
    explicit WRate(QWidget *parent = nullptr);

    WSlider *slider;
    QLabel *label;

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
};

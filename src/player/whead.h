#pragma once

#include <QFrame>

class BButton;
class QPushButton;

// Head bar of the player area: the application's name and the window buttons.
class WHead : public QFrame
{
    Q_OBJECT
public:
    explicit WHead(QWidget *parent = nullptr);

    // Shows the pin as on or off.
    void Pin(bool on);

    QPushButton *title;
    BButton *pin;
    BButton *min;
    BButton *max;
    BButton *norm;
    BButton *full;
    BButton *close;
};

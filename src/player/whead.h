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
    // Shows the buttons that fit the window's state.
    void WindowState(bool maximised, bool full);

signals:
    void PinClicked();
    void MinimizeClicked();
    void MaximizeClicked();
    void RestoreClicked();
    void FullScreenClicked();
    void CloseClicked();

public:

    QPushButton *title;
    BButton *pin;
    BButton *min;
    BButton *max;
    BButton *norm;
    BButton *full;
    BButton *close;
};

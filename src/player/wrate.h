#pragma once

#include "player/wfold.h"

class QPushButton;

// Playback-rate control: a button showing the rate, and a slider of 0.1x steps that opens on hover
// or with the focus.
class WRate : public WFold
{
    Q_OBJECT
public:
    explicit WRate(QWidget *parent = nullptr);

    QPushButton *label;
};

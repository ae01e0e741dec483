#pragma once

#include "player/wfold.h"

#include <QByteArray>

class BButton;

// Volume control: a mute button whose waves follow the volume, and a slider that opens on hover
// or with the focus.
// It shows the volume it is given; a click on the button or a move of the slider is passed on.
class WGain : public WFold
{
    Q_OBJECT
public:
    explicit WGain(QWidget *parent = nullptr);

    // Redraws the mute button for volume v (0 to 100).
    void Change(int v);
    // The volume icon's SVG text for volume v.
    static QByteArray Svg(const QByteArray &svg, int v);

    BButton *button;
    QByteArray svg;
};

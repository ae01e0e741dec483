#pragma once

#include <QWidget>

class QVBoxLayout;

// Centred panel of the player area's overlays (loading and error): at most 350 wide, a column
// of widgets between two stretches. It fills its overlay through a layout without margins.
class MPanel : public QWidget
{
    Q_OBJECT
public:
    explicit MPanel(QWidget *overlay);

    // Appends a widget to the column, below those added before.
    void Add(QWidget *widget, Qt::Alignment alignment = Qt::Alignment());

private:
    QVBoxLayout *column;
};

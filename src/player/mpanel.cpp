#include "player/mpanel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

MPanel::MPanel(QWidget *overlay) : QWidget(overlay), column(new QVBoxLayout(this))
{
    // At most 350 wide; the height is left to the overlay, so that a long message (four lines
    // in a narrow window) is not cut at a fixed 210 pixels. The stretches keep it centred.
    setMaximumWidth(350);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    column->setSpacing(15);
    column->setContentsMargins(8, 8, 8, 8);
    column->addStretch();
    column->addStretch();
    QHBoxLayout *layout = new QHBoxLayout(overlay);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(this);
}

void MPanel::Add(QWidget *widget, Qt::Alignment alignment)
{
    column->insertWidget(column->count() - 1, widget, 0, alignment);
}

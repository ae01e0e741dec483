#include "widgets/bload.h"

#include "widgets/wload.h"

#include <QHBoxLayout>
#include <QLabel>

BLoad::BLoad(const QString &text, QWidget *parent)
    : QFrame(parent), ring(new WLoad(12, 2, 0, QColor("#FFF"))), label(new QLabel(text))
{
    QHBoxLayout *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 7);
    layout->setSpacing(6);
    layout->addStretch();
    layout->addWidget(ring);
    layout->addWidget(label);
    layout->addStretch();
    ring->hide();
    setCursor(Qt::PointingHandCursor);
}

void BLoad::Busy(bool on)
{
    busy = on;
    ring->Show(on ? 0 : 1);
}

void BLoad::mouseReleaseEvent(QMouseEvent *)
{
    if (!busy)
        emit Clicked();
}

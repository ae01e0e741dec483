#include "player/wrate.h"

#include "widgets/wslider.h"

#include <QHBoxLayout>
#include <QLabel>

// Width of the control at rest and while the slider is open.
static constexpr int kRestWidth = 36;
static constexpr int kOpenWidth = 170;

WRate::WRate(QWidget *parent)
    : QWidget(parent), slider(new WSlider(0, 35, 5)), label(new QLabel("1.0x"))
{
    setFixedSize(kRestWidth, 40);
    slider->hide();
    connect(slider, &QSlider::sliderReleased, this, [this] {
        if (!underMouse())
            leaveEvent(nullptr);
    });
    slider->setAccessibleName(tr("Playback speed"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFixedSize(36, 16);
    label->setStyleSheet("background: #DDD; color: #111; border-radius: 3px; font-size: 12px; "
                         "padding: 2px 3px; font-weight: bold");
    QHBoxLayout *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 14);
    layout->setSpacing(0);
    layout->addWidget(slider);
    layout->addWidget(label);
}

void WRate::enterEvent(QEvent *)
{
    setFixedWidth(kOpenWidth);
    slider->show();
}

void WRate::leaveEvent(QEvent *)
{
    // A drag that runs past the control's edge keeps the slider until it is released.
    if (slider->isSliderDown())
        return;
    slider->hide();
    setFixedWidth(kRestWidth);
}

#include "player/wrate.h"

#include "widgets/wslider.h"

#include <QHBoxLayout>
#include <QPushButton>

// Width of the control at rest and while the slider is open.
static constexpr int kRestWidth = 36;
static constexpr int kOpenWidth = 170;

WRate::WRate(QWidget *parent)
    : WFold(kRestWidth, kOpenWidth, parent), label(new QPushButton("1.0x"))
{
    slider = new WSlider(0, 35, 5);
    setFixedSize(kRestWidth, 40);
    slider->setAccessibleName(tr("Playback speed"));
    label->setAccessibleName(tr("Playback speed"));
    label->setFlat(true);
    label->setFixedSize(36, 16);
    label->setStyleSheet("QPushButton {background: #DDD; color: #111; border-radius: 3px; font-size: 12px; "
                         "padding: 0 3px; font-weight: bold; text-align: right}");
    Watch(label);
    // Enter or Space on the rate hands the keys to its slider.
    connect(label, &QPushButton::clicked, slider, [this] { slider->setFocus(Qt::TabFocusReason); });
    QHBoxLayout *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 14);
    layout->setSpacing(0);
    layout->addWidget(slider);
    layout->addWidget(label);
}

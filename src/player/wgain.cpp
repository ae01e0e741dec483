/*
 * Draws a mute button whose icon follows the volume and puts it in one row with a slider. The
 * constructor reads the icon's SVG text once into svg; Change then has Svg write the wave
 * opacities for a volume into a copy and gives the button the result as a new icon.
 */
#include "player/wgain.h"

#include "widgets/bbutton.h"
#include "widgets/svgiconengine.h"
#include "widgets/wslider.h"

#include <QFile>
#include <QHBoxLayout>

// Width of the control at rest and while the slider is open.
static constexpr int kRestWidth = 42;
static constexpr int kOpenWidth = 170;
// Volume at which the inner wave is fully drawn.
static constexpr int kHalf = 50;

WGain::WGain(QWidget *parent)
    : WFold(kRestWidth, kOpenWidth, parent), button(new BButton("volume", tr("Mute/Unmute"), 24, 42, 42, 14))
{
    slider = new WSlider(0, 100, kHalf);
    QFile file(":/img/volume.svg");
    if (file.open(QIODevice::ReadOnly))
        svg = file.readAll();
    setFixedSize(kRestWidth, kRestWidth);
    slider->setFixedHeight(28);
    Watch(button);
    slider->setAccessibleName(tr("Volume"));
    QHBoxLayout *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(button);
    layout->addWidget(slider);
    // Draws the first icon, so the SVG must be read by now; while svg is empty, Change leaves the
    // button's icon alone.
    Change(slider->value());
}

QByteArray WGain::Svg(const QByteArray &svg, int v)
{
    QString text = QString::fromUtf8(svg);
    // Both opacities become placeholders first, or the "opacity: 0;" that volume 0 gives the first
    // would be replaced again by the second. Volume 50 gives 1 and 0, volume 75 gives 1.5 and 0.5.
    text.replace("opacity: 1;", "opacity: \x01;").replace("opacity: 0;", "opacity: \x02;");
    text.replace("\x01", QString("%1").arg(v * 0.02));
    text.replace("\x02", QString("%1").arg((v - kHalf) * 0.02));
    return text.toUtf8();
}

void WGain::Change(int v)
{
    if (!svg.isEmpty())
        button->setIcon(QIcon(new SVGIconEngine(Svg(svg, v))));
}

/*
 * Draws a turning arc and the percentage, driven by Show and a looping animation. Show stores the
 * progress and starts or stops the animation. Each animation step stores the phase, which
 * paintEvent combines with the running clock.
 */
#include "widgets/wload.h"

#include <QPainter>
#include <cmath>

// One turn of the grow-and-shrink cycle, in milliseconds.
static constexpr int kCycleMs = 2000;

WLoad::WLoad(int d, int w, int fontPx, const QColor &color, QWidget *parent)
    : QWidget(parent), d(d), w(w), fontPx(fontPx), color(color)
{
    // Half the pen's width lies outside the ring on each side: d = 40 and w = 4 give 46, with a
    // pixel to spare at each edge.
    setFixedSize(d + w + 2, d + w + 2);
    animation.setStartValue(0.0);
    animation.setEndValue(2.0);
    animation.setDuration(kCycleMs);
    animation.setLoopCount(-1);
    connect(&animation, &QVariantAnimation::valueChanged, this, &WLoad::Animate);
    clock.start();
    Centre();
}

void WLoad::Centre()
{
    area = QRect((width() - d) / 2, (height() - d) / 2, d, d);
}

void WLoad::Show(double x)
{
    progress = x;
    if (x >= 1) {
        animation.stop();
        hide();
        return;
    }
    if (animation.state() == QAbstractAnimation::Stopped)
        animation.start();
    Centre();
    show();
    repaint();
}

void WLoad::Animate(const QVariant &value)
{
    phase = value.toDouble();
    Centre();
    update();
}

void WLoad::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const double p = phase;
    const double t = double(clock.elapsed());
    // Angles are in sixteenths of a degree, negative for clockwise. The start goes from 0 through
    // 225 degrees at p = 1 to 720 at p = 2, two whole turns, so the loop restarts without a jump.
    const int start = -int(16 * (p > 1 ? 495 * p - 270 : 225 * p) + t / 2);
    // The arc grows from 45 degrees to 315 at p = 1 and shrinks back to 45.
    const int span = -int(16 * (p > 1 ? 585 - 270 * p : 45 + 270 * p));
    painter.drawArc(area, start, span);
    if (progress <= 0)
        return;
    QFont font = painter.font();
    font.setPixelSize(fontPx);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor("#FFF"));
    painter.drawText(rect(), Qt::AlignCenter, QString("%1%").arg(std::lround(progress * 100)));
}

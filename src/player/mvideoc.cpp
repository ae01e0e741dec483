/*
 * Draws with QPainter: Paint hands the frame to Keep and repaints at once, and paintEvent
 * stretches it over the area set by Size, or fills that area black without a frame.
 */
#include "player/mvideoc.h"

#include <QImage>
#include <QPainter>

extern "C" {
#include <libavutil/frame.h>
}

MVideoC::MVideoC(QWidget *parent) : QWidget(parent) {}

void MVideoC::Size(const QPoint &position, const QSize &size)
{
    MVideo::Size(position, size);
    area = QRect(QPoint(0, 0), size);
}

void MVideoC::Paint(AVFrame *next)
{
    Keep(next);
    repaint();
}

void MVideoC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    if (!frame) {
        painter.fillRect(area, Qt::black);
        return;
    }
    // The image borrows the frame's pixels without copying them, so the frame has to outlive the
    // drawing. The line size is passed because rows may be padded.
    const QImage image(frame->data[0], frame->width, frame->height, frame->linesize[0],
                       QImage::Format_RGB32);
    painter.drawImage(area, image);
}

/*
 * Refits the label's height to its width at each resize, once imageWidth is set.
 */
#include "player/limage.h"

#include <QResizeEvent>

void LImage::resizeEvent(QResizeEvent *event)
{
    if (imageWidth != 0)
        setFixedHeight(width() * imageHeight / imageWidth);
    QLabel::resizeEvent(event);
}

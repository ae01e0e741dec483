/*
 * Holds what the surfaces share: the one owned frame, replaced through Keep and freed at the end,
 * and the cast that reaches the widget side of an implementation.
 */
#include "player/mvideo.h"

#include <QWidget>

extern "C" {
#include <libavutil/frame.h>
}

MVideo::~MVideo() { av_frame_free(&frame); }

QWidget *MVideo::Widget() { return dynamic_cast<QWidget *>(this); }

void MVideo::Size(const QPoint &position, const QSize &size)
{
    Widget()->move(position);
    Widget()->setFixedSize(size);
}

void MVideo::Show(int width, int height)
{
    if (width <= 0) {
        Widget()->hide();
        return;
    }
    Widget()->show();
    // Painting null drops the previous video's last frame, so it does not reappear.
    Paint(nullptr);
    videoWidth = width;
    videoHeight = height;
}

void MVideo::Keep(AVFrame *next)
{
    av_frame_free(&frame);
    frame = next;
}

#pragma once

#include "player/mvideo.h"

#include <QRect>
#include <QWidget>

// Painter surface: draws frames that the filter graph has already scaled to display size and
// converted to 32-bit RGB. Repaints synchronously on the main thread when a frame arrives.
class MVideoC : public QWidget, public MVideo
{
    Q_OBJECT
public:
    explicit MVideoC(QWidget *parent = nullptr);

    void Size(const QPoint &position, const QSize &size) override;
    void Paint(AVFrame *frame) override;

    QRect area;

protected:
    void paintEvent(QPaintEvent *event) override;
};

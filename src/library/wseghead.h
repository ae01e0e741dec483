#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class WSegment;

// The clickable heading of a segment: its name and the arrow that expands or collapses it.
class WSegHead : public QWidget
{
    Q_OBJECT
public:
    WSegHead(const QString &name, WSegment *segment);

    // Sets the arrow for an expanded ("dw") or collapsed ("uw") segment.
    void Expand(bool expanded);

    bool clickable = true;
    QLabel *name;
    QLabel *arrow;
    QGraphicsOpacityEffect *fade;
    WSegment *segment;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

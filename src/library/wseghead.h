#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;

// The clickable heading of a segment: its name and the arrow that expands or collapses it.
class WSegHead : public QWidget
{
    Q_OBJECT
public:
    WSegHead(const QString &name, QWidget *parent = nullptr);

    // Sets the arrow for an expanded ("dw") or collapsed ("uw") segment.
    void Expand(bool expanded);

    bool clickable = true;
    bool expanded = false; // as the arrow shows it
    QLabel *name;
    QLabel *arrow;
    QGraphicsOpacityEffect *fade;

signals:
    // A click or Enter on a clickable heading: its segment opens or closes.
    void Toggled();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QRect>
#include <QVariant>
#include <QVariantAnimation>
#include <QWidget>

// Loading ring: an arc that grows and shrinks every two seconds while it turns, with the
// percentage loaded written in its middle once there is progress to show.
class WLoad : public QWidget
{
    Q_OBJECT
public:
    // Ring of diameter d drawn with a pen of width w; the percentage at fontPx pixels.
    WLoad(int d, int w, int fontPx, const QColor &color, QWidget *parent = nullptr);

    // Shows the ring at progress x (0 to 1); at 1 or above stops it and hides it.
    void Show(double x);
    void Animate(const QVariant &value);

    int d;
    int w;
    int fontPx;
    QColor color;
    double progress = 0;
    double phase = 0;
    QVariantAnimation animation;
    QRect area;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Centre();
    QElapsedTimer clock;
};

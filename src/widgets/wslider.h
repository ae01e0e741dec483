#pragma once

#include "ui/stylesheet.h"
#include "base/watched.h"

#include <QColor>
#include <QPair>
#include <QSlider>
#include <QString>
#include <QList>

// Chapter list of a media item: title and start second, in playing order.
using Chapters = QList<QPair<QString, int>>;
// Ticks drawn above the groove: second and the plain text shown when the pointer rests on one.
using Ticks = QList<QPair<int, QString>>;

// Horizontal slider that draws its own groove: the track, the part of the file that is on disk
// and the played part, split into one segment per chapter, with the parts already watched as a
// thin band under it and ticks above it. Clicks and drags stop at the loaded end; the wheel moves
// one step a notch.
class WSlider : public QSlider
{
    Q_OBJECT
public:
    WSlider(int minimum, int maximum, int value, QWidget *parent = nullptr);

    Chapters marks;
    Ticks ticks;
    QColor tick{"#FC3"};
    QColor track{"#555"};
    QColor loaded{"#CCC"};
    QColor played = StyleColours::Accent();
    QColor seen = StyleColours::Progress();
    double loadedPart = 1.0;
    Spans watched; // in the slider's units
    QColor loop{"#C6F"};
    // The A-B loop in seconds: its start alone while its end is not set (loopTo < 0), nothing
    // while loopFrom < 0.
    double loopFrom = -1;
    double loopTo = -1;
    // Whether resting on the bar names the chapter in a tool tip (the seek bar's preview names it
    // instead); a tick's text is shown either way.
    bool chapterTips = true;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    int LoadedEnd() const;
    int ChapterX(int seconds) const;
    void DrawTicks(QPainter &painter) const;
    void DrawLoop(QPainter &painter) const;
    // The text of the tick nearest to x, when one is close enough to point at; null otherwise.
    const QString *TickAt(int x) const;
    // The name of the chapter under x, if any.
    const QString *ChapterAt(int x) const;
    void Segment(QPainter &painter, int from, int to, int loadedEnd, int playedEnd) const;

    int wheelRest = 0; // wheel angle not yet turned into a step
};

#pragma once

#include <QColor>
#include <QPair>
#include <QSlider>
#include <QString>
#include <QList>

// Chapter list of a media item: title and start second, in playing order.
using Chapters = QList<QPair<QString, int>>;

// Horizontal slider that draws its own groove: the track, the part of the file that is on disk
// and the played part, split into one segment per chapter. Clicks and drags stop at the loaded end.
class WSlider : public QSlider
{
    Q_OBJECT
public:
    WSlider(int minimum, int maximum, int value, QWidget *parent = nullptr);

    Chapters marks;
    QColor track{"#555"};
    QColor loaded{"#CCC"};
    QColor played{"#0055d4"};
    double loadedPart = 1.0;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    int LoadedEnd() const;
    int ChapterX(int seconds) const;
    void Segment(QPainter &painter, int from, int to, int loadedEnd, int playedEnd) const;
};

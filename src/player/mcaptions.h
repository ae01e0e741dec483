#pragma once

#include "captions/cue.h"

#include <QVector>
#include <QWidget>

class QTextLayout;

// The captions over the picture: the cues showing, each line on a translucent dark box that
// keeps white text readable on any frame, centred, wrapped to most of the width, each cue in the
// direction of its own writing whatever the interface's. The text's height follows the player
// area's (small, medium or large). A cue without a line position sits at the bottom, later cues
// below earlier ones; one with a line position sits there; nothing is drawn below `bottom` (the
// foot bar while it shows). Takes no input: the pointer and the keys go to what is under it.
class MCaptions : public QWidget
{
    Q_OBJECT

public:
    explicit MCaptions(QWidget *parent = nullptr);

    void Show(const QVector<Cue> &cues);
    // 0 small, 1 medium, 2 large (CaptionSettings::Size).
    void SetTextSize(int size);
    // The lowest line the captions may reach, in the parent's coordinates.
    void SetBottom(int y);
    const QVector<Cue> &Cues() const { return cues; }
    // The text's pixel size for an area `height` pixels high.
    int PixelSize(int height) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A cue laid out for an area `width` wide: its lines and their boxes' size.
    QSizeF Layout(QTextLayout &layout, const Cue &cue, qreal width) const;
    // Where the cue's box stands: its top, for a box `height` high, given the lowest line the
    // captions may reach (`base`) and what the cues placed at the bottom left free (`free`).
    qreal Top(const Cue &cue, qreal height, qreal lineHeight, qreal free, qreal base) const;
    void Draw(QPainter &painter, QTextLayout &layout, qreal top) const;

    QVector<Cue> cues;
    int textSize = 1;
    int bottom = -1;
};

#pragma once

#include <QDir>
#include <QFrame>
#include <QPixmap>

// Picture viewer of the player area: the course picture, or an audio item's picture, as a
// centred square over a blurred copy of itself that fills the whole area.
class MImage : public QFrame
{
    Q_OBJECT
public:
    using QFrame::QFrame;

    // Shows the picture of that name from the folder; an empty name, a name that is not a
    // plain file name or a picture that cannot be read hides the viewer.
    void Show(const QString &name);

    // Where the blurred copy and the sharp picture are drawn in a viewer of the given size.
    static QRect BlurredRect(const QSize &size);
    static QRect PictureRect(const QSize &size);

    QDir folder; // the open course's "data" folder
    QPixmap picture;
    QPixmap blurred;

protected:
    void paintEvent(QPaintEvent *event) override;
};

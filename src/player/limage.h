#pragma once

#include <QLabel>

// Picture label of an exam question: as wide as its layout makes it, and as high as the
// picture's proportions ask for at that width. Its creator sets the pixmap, scaled contents, a
// minimum size of 1 x 1 and the picture's natural size.
class LImage : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    int imageWidth = 0;
    int imageHeight = 0;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

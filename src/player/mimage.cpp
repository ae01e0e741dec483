#include "player/mimage.h"

#include "widgets/coursedocument.h"
#include "widgets/picturefile.h"

#include <QPainter>

// Qt's own blur, exported by Qt Widgets for its blur effect.
void qt_blurImage(QPainter *painter, QImage &blurImage, qreal radius, bool quality, bool alphaOnly,
                  int transposed = 0);

// Blur radius of the background copy.
static constexpr qreal kBlurRadius = 60;
// Opacity of the blurred background.
static constexpr qreal kBlurOpacity = 0.8;
// The blurred copy overhangs the viewer by its larger side / kOverhang on the sides.
static constexpr int kOverhang = 60;
// The sharp square leaves out a third of the smaller side.
static constexpr int kMarginPart = 3;

void MImage::Show(const QString &name)
{
    const QString path = CourseDocument::PicturePath(folder, name);
    const QImage image = path.isEmpty() ? QImage() : PictureFile::Read(path);
    if (image.width() == 0) {
        picture = blurred = QPixmap();
        hide();
        return;
    }
    picture = QPixmap::fromImage(image);
    QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage soft(source.size(), QImage::Format_ARGB32_Premultiplied);
    soft.fill(Qt::transparent);
    {
        QPainter painter(&soft);
        qt_blurImage(&painter, source, kBlurRadius, false, false);
    }
    blurred = QPixmap::fromImage(soft);
    show();
    update();
}

QRect MImage::BlurredRect(const QSize &size)
{
    const int w = size.width(), h = size.height();
    const int big = qMax(w, h);
    const int m = big / kOverhang;
    return QRect((w - big) / 2 - m, (h - big) / 2, big + m, big + 2 * m);
}

QRect MImage::PictureRect(const QSize &size)
{
    const int w = size.width(), h = size.height();
    const int small = qMin(w, h);
    const int t = small / kMarginPart;
    return QRect((w - small + t) / 2, (h - small + t) / 2, small - t, small - t);
}

void MImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setOpacity(kBlurOpacity);
    painter.drawPixmap(BlurredRect(size()), blurred);
    painter.setOpacity(1.0);
    painter.drawPixmap(PictureRect(size()), picture);
}

/*
 * Checks a picture's announced size against the limit before decoding it.
 */
#include "widgets/picturefile.h"

#include <QImageReader>

static bool Acceptable(const QSize &size)
{
    // Multiplied in 64 bits, as 65536 by 65536 does not fit an int.
    return size.isValid() && qint64(size.width()) * size.height() <= PictureFile::kMaxPixels;
}

QSize PictureFile::Size(const QString &path)
{
    const QSize size = QImageReader(path).size();
    return Acceptable(size) ? size : QSize();
}

QImage PictureFile::Read(const QString &path)
{
    QImageReader reader(path);
    if (!Acceptable(reader.size()))
        return QImage();
    return reader.read();
}

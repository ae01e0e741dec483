#include "widgets/coursedocument.h"

#include "base/courselibrary.h"
#include "widgets/picturefile.h"

#include <QFileInfo>
#include <QImage>

CourseDocument::CourseDocument(const QDir &data, QObject *parent) : QTextDocument(parent), data(data) {}

QString CourseDocument::PicturePath(const QDir &data, const QString &path)
{
    if (!data.isAbsolute())
        return {};
    const QFileInfo named(path);
    if (!CourseLibrary::PlainName(named.fileName()) || (!named.isAbsolute() && path != named.fileName()))
        return {};
    const QFileInfo file(data.absoluteFilePath(path));
    if (file.canonicalPath() != QFileInfo(data.absolutePath()).canonicalFilePath())
        return {};
    // Only now is the file itself looked at: a device, a pipe or a huge file is never opened.
    if (!file.isFile() || file.size() > kMaxBytes)
        return {};
    return file.canonicalFilePath();
}

// The blank that a refused resource reads as.
static QVariant Refused(int type)
{
    if (type != QTextDocument::ImageResource)
        return QByteArray(1, ' ');
    QImage blank(1, 1, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    return blank;
}

QVariant CourseDocument::Load(const QDir &data, int type, const QUrl &name)
{
    // Resources are named by file names alone: an address of any scheme is refused.
    const bool picture = type == QTextDocument::ImageResource && name.scheme().isEmpty();
    const QString path = picture ? PicturePath(data, name.path(QUrl::FullyDecoded)) : QString();
    const QImage image = path.isEmpty() ? QImage() : PictureFile::Read(path);
    return image.isNull() ? Refused(type) : QVariant(image);
}

QVariant CourseDocument::loadResource(int type, const QUrl &name)
{
    const QVariant resource = Load(data, type, name);
    addResource(type, name, resource);
    return resource;
}

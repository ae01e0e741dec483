#pragma once

#include <QDir>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

// A rich-text document from a course. It reads nothing on its own: the only resources it loads
// are pictures of the course's "data" folder named by plain file names (or by that folder's
// absolute path and a plain name, as text pages write them), and only regular files of at most
// kMaxBytes whose pictures PictureFile accepts. Every other resource (style sheets, devices, pipes,
// files elsewhere, addresses) reads as a blank that is never null, because for a null answer Qt
// would open the name itself.
class CourseDocument : public QTextDocument
{
    Q_OBJECT
public:
    // Largest picture file read: the most a picture download keeps.
    static constexpr qint64 kMaxBytes = 32 * 1024 * 1024;

    // A document whose pictures come from `data`; a relative `data` (QDir()) gives none.
    explicit CourseDocument(const QDir &data, QObject *parent = nullptr);

    // The picture file a name stands for (a plain name, or the absolute path of a file of
    // `data`), or an empty string when it is not a regular file of at most kMaxBytes directly
    // inside `data`, a folder given by its absolute path.
    static QString PicturePath(const QDir &data, const QString &path);
    // What a resource of a course text reads as: its picture, or a blank.
    static QVariant Load(const QDir &data, int type, const QUrl &name);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    QDir data;
};

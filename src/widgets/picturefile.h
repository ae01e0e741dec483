#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Reads pictures that come with a course. A picture whose header announces more than
// kMaxPixels is refused before anything is decoded, so that a hostile header cannot make the
// player allocate gigabytes.
class PictureFile
{
public:
    // Largest picture decoded: 50 megapixels.
    static constexpr qint64 kMaxPixels = 50'000'000;

    // The picture's size from its header; an invalid size when unreadable or too large.
    static QSize Size(const QString &path);
    // The decoded picture; a null image when unreadable or too large.
    static QImage Read(const QString &path);
};

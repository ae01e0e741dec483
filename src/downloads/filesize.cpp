#include "downloads/filesize.h"

#include "base/configs.h"
#include "base/digits.h"

#include <QCoreApplication>
#include <QLocale>

namespace {
// Left-to-right isolate and the end of an isolate: the text between them keeps its own order
// whatever the direction of the sentence around it.
constexpr QChar kLeftToRightIsolate(0x2066);
constexpr QChar kPopIsolate(0x2069);
}

QString FileSize::Text(qint64 bytes)
{
    const QString text = Digits::Latin(QLocale().formattedDataSize(qMax<qint64>(bytes, 0), 1, QLocale::DataSizeSIFormat));
    // In a right-to-left interface a size inside a sentence would read "MB 4.0" without it.
    if (CONFS && !CONFS->ltr)
        return kLeftToRightIsolate + text + kPopIsolate;
    return text;
}

QString FileSize::State(qint64 size, qint64 onDisk)
{
    if (!Known(size))
        return onDisk > 0 ? tr("Size unknown, %1 on disk").arg(Text(onDisk)) : tr("Size unknown");
    if (onDisk >= size)
        return tr("%1, on disk").arg(Text(size));
    if (onDisk > 0)
        return tr("%1, %2 of it on disk").arg(Text(size), Text(onDisk));
    return tr("%1, not on disk").arg(Text(size));
}

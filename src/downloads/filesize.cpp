#include "downloads/filesize.h"

#include <QCoreApplication>
#include <QLocale>

QString FileSize::Text(qint64 bytes)
{
    return QLocale().formattedDataSize(qMax<qint64>(bytes, 0), 1, QLocale::DataSizeSIFormat);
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

#include "library/wmedia.h"

#include <QJsonArray>

WMedia::WMedia(int number, const QJsonObject &entry, WSegment *segment, WExam *gate,
               SCourse *pane, const QDir &folder)
    : WContent(number, entry, segment, gate, MEDIA),
      audio(entry.value(QStringLiteral("type")).toString() == QLatin1String("aud")),
      title(entry.value(QStringLiteral("name")).toString()),
      image(entry.value(QStringLiteral("img")).toString()),
      pane(pane),
      folder(folder)
{
    const QJsonArray size = entry.value(QStringLiteral("size")).toArray();
    const QJsonArray hosts = entry.value(QStringLiteral("cdn")).toArray();
    for (int i = 0; i < 2; ++i) {
        sizes[i] = qint64(size.at(i).toDouble());
        cdn[i] = hosts.at(i).toInt();
    }
    const QJsonArray chapters = entry.value(QStringLiteral("items")).toArray();
    for (const QJsonValue &chapter : chapters) {
        const QJsonObject part = chapter.toObject();
        parts.append({part.value(QStringLiteral("name")).toString(),
                      part.value(QStringLiteral("time")).toInt()});
    }
}

QString WMedia::FileName(bool low) const
{
    return QString::fromLatin1(id.toHex()) + (low ? QStringLiteral("L.qiro") : QStringLiteral(".qiro"));
}

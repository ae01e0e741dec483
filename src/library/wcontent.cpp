#include "library/wcontent.h"

namespace {
const int kMillisPerSecond = 1000;
const int kSecondsPerMinute = 60;
}

WContent::WContent(int number, const QJsonObject &entry, WSegment *segment, WExam *gate,
                   TYPE type)
    : type(type),
      seconds(Seconds(entry, type)),
      id(QByteArray::fromHex(entry.value(QStringLiteral("_id")).toString().toLatin1())),
      gate(gate),
      segment(segment),
      number(number)
{
    searchName = entry.value(QStringLiteral("name")).toString().toLower();
    searchDesc = entry.value(QStringLiteral("desc")).toString().toLower();
}

int WContent::Seconds(const QJsonObject &entry, TYPE type)
{
    switch (type) {
    case MEDIA:
        return entry.value(QStringLiteral("time")).toInt() / kMillisPerSecond;
    case TEXT:
        return entry.value(QStringLiteral("time")).toInt() * kSecondsPerMinute;
    case EXAM:
        return entry.value(QStringLiteral("exam")).toObject().value(QStringLiteral("time")).toInt() *
               kSecondsPerMinute;
    }
    return 0;
}

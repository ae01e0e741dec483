/*
 * Writes course links and takes them apart again. Make appends a query to what Course returns;
 * Parse expects the text without the scheme and fills in the item and moment only once the id has
 * passed its check.
 */
#include "base/courselink.h"

#include <QUrlQuery>

namespace {
// The length of an item id, in bytes.
const int kIdBytes = 12;
// The latest moment a link names: a day, in seconds.
const int kMaxSeconds = 24 * 3600;
}

QString CourseLink::Course(const QByteArray &lid, const QByteArray &cid)
{
    return QStringLiteral("kaverlon:") + QString::fromLatin1(lid.toHex() + '-' + cid.toHex());
}

QString CourseLink::Make(const QByteArray &lid, const QByteArray &cid, const QByteArray &item, int seconds)
{
    return Course(lid, cid) + QStringLiteral("?item=%1&t=%2").arg(QString::fromLatin1(item.toHex())).arg(seconds);
}

CourseLink CourseLink::Parse(const QString &rest)
{
    CourseLink link;
    const int mark = rest.indexOf('?');
    link.key = mark < 0 ? rest : rest.left(mark);
    if (mark < 0)
        return link;
    const QUrlQuery query(rest.mid(mark + 1));
    const QByteArray item = QByteArray::fromHex(query.queryItemValue(QStringLiteral("item")).toLatin1());
    bool number = false;
    const int seconds = query.queryItemValue(QStringLiteral("t")).toInt(&number);
    // fromHex skips characters that are not hexadecimal, so length alone would accept stray ones
    // among 24 digits; writing the id back and comparing exposes them.
    if (item.size() != kIdBytes || item.toHex() != query.queryItemValue(QStringLiteral("item")).toLower().toLatin1())
        return link;
    link.item = item;
    // 90000 becomes 86400 and -5 becomes 0.
    link.seconds = number ? qBound(0, seconds, kMaxSeconds) : 0;
    return link;
}

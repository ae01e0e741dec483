#include "app/vview.h"

#include <QDataStream>
#include <cmath>

// Seconds in one unit.
static constexpr double kUnitSeconds = 5.0;
// Bytes of the item id that lead a report.
static constexpr int kIdBytes = 12;

qint16 VView::Units(int seconds) { return qint16(std::lround(seconds / kUnitSeconds)); }

QByteArray VView::Report(const QByteArray &id, const QList<VView> &views)
{
    QByteArray body = id.left(kIdBytes);
    QDataStream out(&body, QIODevice::WriteOnly | QIODevice::Append);
    for (const VView &view : views)
        out << view.start << view.end;
    return body;
}

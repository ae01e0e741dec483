/*
 * Turns a course document's flat array into numbered items and segments, and filters them for the
 * search. Read walks the array once in order: a segment entry opens a group, and the items after
 * it belong to that group until the next one. Items refer to their segment and gate by index, so
 * the vectors must not be reordered or shortened afterwards. Match marks the items before the
 * segments, because a segment stays when one of its items does.
 */
#include "library/courseindex.h"

static bool Contains(const QString &query, const QString &name, const QString &desc)
{
    return query.isEmpty() || name.contains(query) || desc.contains(query);
}

bool CourseIndex::Shown(const QJsonObject &entry, const QString &kind)
{
    if (entry.value(QStringLiteral("stat")).toInt() == 0)
        return false;
    if (kind == QLatin1String("vid") || kind == QLatin1String("aud"))
        return !entry.value(QStringLiteral("cdn")).toArray().isEmpty();
    return true;
}

// The row kind of an entry kind; false for a kind the view does not know.
static bool Kind(const QString &kind, WContent::TYPE &type)
{
    if (kind == QLatin1String("vid") || kind == QLatin1String("aud"))
        type = WContent::MEDIA;
    else if (kind == QLatin1String("txt") || kind == QLatin1String("dls"))
        type = WContent::TEXT;
    else if (kind == QLatin1String("exm"))
        type = WContent::EXAM;
    else
        return false;
    return true;
}

CourseIndex CourseIndex::Read(const QJsonArray &data, const QJsonArray &passedExams)
{
    CourseIndex index;
    int number = 0;
    int gate = -1;
    index.items.reserve(data.size());
    for (const QJsonValue &value : data) {
        const QJsonObject entry = value.toObject();
        const QString kind = entry.value(QStringLiteral("type")).toString();
        if (!Shown(entry, kind))
            continue;
        if (kind == QLatin1String("seg")) {
            Segment segment;
            segment.entry = entry;
            segment.id = entry.value(QStringLiteral("_id")).toString();
            // The range starts empty at the next item's index and stays so if no item follows
            // before the next segment.
            segment.first = segment.end = index.items.size();
            index.segments.append(segment);
            continue;
        }
        // An entry of an unknown kind keeps its number: the rows after it leave a gap.
        ++number;
        Item item;
        if (!Kind(kind, item.type))
            continue;
        item.entry = entry;
        item.number = number;
        // Before the first segment the size is 0, which gives the -1 that stands for no segment.
        item.segment = index.segments.size() - 1;
        // Taken before `gate` moves on below, so a prerequisite exam is gated by the one before it
        // and not by itself. For a video, a prerequisite exam and a video, the gates are -1, -1
        // and 1.
        item.gate = gate;
        const QString id = entry.value(QStringLiteral("_id")).toString();
        item.id = QByteArray::fromHex(id.toLatin1());
        if (item.type == WContent::EXAM) {
            item.preq = entry.value(QStringLiteral("exam")).toObject().value(QStringLiteral("preq")).toInt() != 0;
            item.passed = passedExams.contains(id);
            // The exam is appended further down, so the present size is the index it will get.
            if (item.preq)
                gate = index.items.size();
        }
        if (item.segment < 0)
            ++index.top;
        else
            index.segments.last().end = index.items.size() + 1;
        index.items.append(item);
    }
    return index;
}

void CourseIndex::Lower()
{
    const auto lower = [](const QJsonObject &entry, QString &name, QString &desc) {
        name = entry.value(QStringLiteral("name")).toString().toLower();
        desc = entry.value(QStringLiteral("desc")).toString().toLower();
    };
    for (Item &item : items)
        lower(item.entry, item.searchName, item.searchDesc);
    for (Segment &segment : segments)
        lower(segment.entry, segment.searchName, segment.searchDesc);
    lowered = true;
}

void CourseIndex::Match(const QString &query)
{
    // The texts are made once per index; a later change to an entry's name would not reach the
    // search.
    if (!lowered)
        Lower();
    for (Item &item : items)
        item.shown = Contains(query, item.searchName, item.searchDesc);
    for (Segment &segment : segments) {
        segment.shown = query.isEmpty() || Contains(query, segment.searchName, segment.searchDesc);
        // Stops at the first kept item; a segment already kept by its own text skips the loop.
        for (int i = segment.first; i < segment.end && !segment.shown; ++i)
            segment.shown = items[i].shown;
    }
}

/*
 * Keeps one SQLite row for each item id, with its watched stretches as text and a flag for its
 * opened page. Stretches are written through Encode and read through Decode, which sorts and joins
 * them again, so callers get an ordered list whatever order the row holds. Add reads the row,
 * merges in memory and writes the result back, while Open touches only the flag. The database
 * methods need the table that CreateTable sets up.
 */
#include "base/watched.h"

#include "base/owntable.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <utility>

// The stored stretches as read: a text longer than years of viewing could write is damage, read
// as none (the next stretch stored replaces it).
static const QString kSpans = QStringLiteral("CASE WHEN length(spans) <= 1048576 THEN spans ELSE '' END");

// Sorts the stretches and joins those that overlap or touch, in one pass.
static Spans Joined(Spans spans)
{
    // Pairs sort by start, then end, so each stretch needs comparing only with the last one
    // merged.
    std::sort(spans.begin(), spans.end());
    Spans merged;
    for (const Span &span : spans) {
        // `<=` also joins stretches that merely touch: 0-40, 30-60 and 60-70 become 0-70. The max
        // keeps the longer end when one stretch lies inside another.
        if (!merged.isEmpty() && span.first <= merged.last().second)
            merged.last().second = std::max(merged.last().second, span.second);
        else
            merged.append(span);
    }
    return merged;
}

Spans Watched::Merge(Spans spans, Span add)
{
    if (add.second <= add.first)
        return spans;
    spans.append(add);
    return Joined(std::move(spans));
}

Spans Watched::Clip(const Spans &spans, int length)
{
    Spans clipped;
    for (const Span &span : spans) {
        // With a length of 100, 90-130 becomes 90-100, while 120-130 becomes 120-100 and is
        // dropped by the test below.
        const Span cut(std::max(span.first, 0), std::min(span.second, length));
        if (cut.second > cut.first)
            clipped.append(cut);
    }
    return clipped;
}

int Watched::Covered(const Spans &spans)
{
    int seconds = 0;
    // Overlapping stretches would be counted twice, so the list must already be merged.
    for (const Span &span : spans)
        seconds += span.second - span.first;
    return seconds;
}

QByteArray Watched::Encode(const Spans &spans)
{
    QByteArray text;
    for (const Span &span : spans) {
        if (!text.isEmpty())
            text += ',';
        text += QByteArray::number(span.first) + '-' + QByteArray::number(span.second);
    }
    return text;
}

Spans Watched::Decode(const QByteArray &text)
{
    Spans spans;
    for (const QByteArray &piece : text.split(',')) {
        // The first dash parts the numbers: "0-40" has it at 1 and gives 0 and 40. A piece without
        // a dash gives -1 and one with a leading minus gives 0, and both fail the `dash > 0` test.
        // Empty text splits into one empty piece, so it decodes to no stretches.
        const int dash = piece.indexOf('-');
        bool startRead = false;
        bool endRead = false;
        const int start = piece.left(dash).toInt(&startRead);
        const int end = piece.mid(dash + 1).toInt(&endRead);
        if (dash > 0 && startRead && endRead && start >= 0 && end > start)
            spans.append({start, end});
    }
    return Joined(std::move(spans));
}

bool Watched::CreateTable()
{
    return OwnTable{"watched",
                    "CREATE TABLE watched (id BLOB PRIMARY KEY, spans BLOB NOT NULL DEFAULT '', "
                    "opened INTEGER NOT NULL DEFAULT 0)",
                    "id spans opened", "id", {}}
        .Ensure();
}

Spans Watched::Of(const QByteArray &id)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT %1 FROM watched WHERE id = ?").arg(kSpans));
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return Spans();
    return Decode(query.value(0).toByteArray());
}

Watched::Record Watched::Get(const QByteArray &id)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT %1, opened FROM watched WHERE id = ?").arg(kSpans));
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return Record();
    return {Decode(query.value(0).toByteArray()), query.value(1).toInt() != 0};
}

void Watched::Add(const QByteArray &id, Span span)
{
    const Spans before = Of(id);
    const Spans after = Merge(before, span);
    // A stretch that is empty or already covered, as when a passage is watched again, costs no
    // write.
    if (after == before)
        return;
    QSqlQuery query;
    // Only `spans` is named in the update, so an existing row keeps its `opened` flag; a REPLACE
    // would set it back to the default. A new row starts with the flag at 0.
    query.prepare(QStringLiteral("INSERT INTO watched (id, spans) VALUES (?, ?) "
                                 "ON CONFLICT (id) DO UPDATE SET spans = excluded.spans"));
    query.addBindValue(id);
    query.addBindValue(Encode(after));
    query.exec();
}

void Watched::Open(const QByteArray &id)
{
    QSqlQuery query;
    // The counterpart of Add: the stretches of an existing row stay, and a new row starts with
    // none.
    query.prepare(QStringLiteral("INSERT INTO watched (id, opened) VALUES (?, 1) "
                                 "ON CONFLICT (id) DO UPDATE SET opened = 1"));
    query.addBindValue(id);
    query.exec();
}

QHash<QByteArray, Watched::Record> Watched::All()
{
    QHash<QByteArray, Record> records;
    QSqlQuery query;
    // Rows are read once and in order, so Qt need not cache those already passed.
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT id, %1, opened FROM watched").arg(kSpans)))
        return records;
    while (query.next())
        records.insert(query.value(0).toByteArray(),
                       {Decode(query.value(1).toByteArray()), query.value(2).toInt() != 0});
    return records;
}

#pragma once

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QVector>

// One stretch of an item, in whole seconds: first the start, then the end (after the start).
using Span = QPair<int, int>;
// Stretches in order, none overlapping or touching another.
using Spans = QVector<Span>;

// What the learner has watched of each media item and which pages they have opened, kept in
// the table `watched` of the database (main thread, default connection). An item's row holds its
// merged stretches as text ("0-40,100-130") and whether its page was opened.
class Watched
{
public:
    struct Record
    {
        Spans spans;
        bool opened = false;
    };

    // Creates the table when the database has none, rebuilds one of another shape; touches
    // nothing else. False when it could not.
    static bool CreateTable();

    // The stretches with one more merged in: sorted, overlapping and touching ones joined.
    // An empty or reversed stretch changes nothing.
    static Spans Merge(Spans spans, Span add);
    // The stretches cut to an item of the given length, those beyond it dropped.
    static Spans Clip(const Spans &spans, int length);
    // Seconds that the stretches cover.
    static int Covered(const Spans &spans);
    // The stored text form and back; pieces that do not read as a stretch are left out.
    static QByteArray Encode(const Spans &spans);
    static Spans Decode(const QByteArray &text);

    // The stored stretches of an item (empty when none are).
    static Spans Of(const QByteArray &id);
    // The item's stored record (empty when there is none).
    static Record Get(const QByteArray &id);
    // Merges a stretch into the item's stored ones.
    static void Add(const QByteArray &id, Span span);
    // Records that the item's page was opened.
    static void Open(const QByteArray &id);
    // Every stored record, by item id, read at once.
    static QHash<QByteArray, Record> All();
};

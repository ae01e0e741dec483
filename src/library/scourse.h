#pragma once

#include "base/watched.h"
#include "panes/wspane.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>

class QPushButton;
class BButton;
class QVBoxLayout;
class SDownloads;
class WContent;
class WMedia;
class WSegment;

// The course view: one open course as collapsible segments of numbered rows.
class SCourse : public WSPane
{
    Q_OBJECT
public:
    explicit SCourse(QWidget *parent = nullptr);

    // Builds the rows of one course from its document and shows the pane. The previous
    // course's rows are deleted later.
    void Course(const QDir &folder, const QJsonObject &info, const QJsonArray &data,
                const QJsonObject &userState);
    // Filters the segments and the rows above the first segment.
    void Search(const QString &query) override;
    // The row `step` rows after (or, negative, before) `from` in the course's order; the first
    // row when `from` is null and `step` positive; null past either end.
    WContent *Neighbour(WContent *from, int step) const;
    // Whether an entry is shown at all: published, and a media entry has hosts to fetch from.
    static bool Shown(const QJsonObject &entry, const QString &kind);
    // Shows every row's progress and lock from what is stored.
    void Marks();
    // Shows one row's progress from its stored record.
    static void Mark(WContent *row, const Watched::Record &record);
    // Percent of an item of `seconds` that the stretches cover.
    static int Percent(const Spans &spans, int seconds);
    // Points "Continue" at the item played last, or, once that is done, at the next row not done
    // (the first one not done when none was played); hides it when every row is done.
    void Continue(const QByteArray &lastItem);

    QPushButton *continueButton = nullptr;
    WContent *continueRow = nullptr;
    // The media row of an item id; null when the course has no such item.
    WMedia *Media(const QByteArray &id) const;
    // The ids of the course's media items.
    QSet<QByteArray> MediaIds() const;

    // The download list that the media rows queue their files in (set by the side panel).
    SDownloads *downloads = nullptr;
    QVBoxLayout *column = nullptr;
    QList<WContent *> rows; // the content rows in the course's order
    BButton *notesButton;

private:
    // The segments the learner left open in this course are opened again, and every later
    // opening or closing is remembered.
    void Reopen();
    void KeepOpen();
    QList<WSegment *> Segments() const;

    QString openKey; // view-state key of the open segments, per library entry
};

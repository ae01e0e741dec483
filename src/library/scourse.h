#pragma once

#include "panes/wspane.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>

class QVBoxLayout;
class SDownloads;
class WContent;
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

    // The download list that the media rows queue their files in (set by the side panel).
    SDownloads *downloads = nullptr;
    QVBoxLayout *column = nullptr;
    QList<WContent *> rows; // the content rows in the course's order

private:
    // Whether an entry is shown at all: published, and a media entry has hosts to fetch from.
    static bool Shown(const QJsonObject &entry, const QString &kind);
    // The segments the learner left open in this course are opened again, and every later
    // opening or closing is remembered.
    void Reopen();
    void KeepOpen();
    QList<WSegment *> Segments() const;

    QString openKey; // view-state key of the open segments, per library entry
};

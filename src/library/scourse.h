#pragma once

#include "base/watched.h"
#include "library/courseindex.h"
#include "library/coursetranscripts.h"
#include "library/downloadbatch.h"
#include "panes/wspane.h"

#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QTimer>

class QPushButton;
class BButton;
class QVBoxLayout;
class WContent;
class WMedia;
class WSaid;
class WSegment;

// The course view: one open course as collapsible segments of numbered rows. It reads the
// whole document into a CourseIndex but builds the widgets of a row or a segment heading only
// once the learner can see it (scrolled near, in an open segment, kept by a search) or
// something asks for that row: an item that starts, the next item, a note's item.
class SCourse : public WSPane
{
    Q_OBJECT
public:
    explicit SCourse(QWidget *parent = nullptr);

    // Reads one course's document, builds what the learner sees first and shows the pane. The
    // previous course's rows are deleted later.
    void Course(const QByteArray &lid, const QByteArray &cid, const QDir &folder, const QJsonObject &info,
                const QJsonArray &data, const QJsonObject &userState);
    // The open course.
    QByteArray Lid() const { return lid; }
    QByteArray Cid() const { return cid; }
    // Filters the segments and the rows above the first segment, over the document.
    void Search(const QString &query) override;
    // The row of the item at `index` in the course's order, built if it is not yet; null past
    // either end.
    WContent *Row(int index);
    // The number of items the course view shows.
    int Count() const { return index.items.size(); }
    // The document as the view read it.
    const CourseIndex &Index() const { return index; }
    // The row `step` rows after (or, negative, before) `from` in the course's order; the first
    // row when `from` is null and `step` positive; null past either end.
    WContent *Neighbour(WContent *from, int step);
    // Opens or closes every segment (the one holding the current row stays open).
    void Expand(bool on);
    // Shows every row's progress and lock from what is stored.
    void Marks();
    // Shows one row's progress from its stored record.
    void Mark(WContent *row, const Watched::Record &record);
    // Percent of an item of `seconds` that the stretches cover.
    static int Percent(const Spans &spans, int seconds);
    // Share of a media item's length watched from which it counts as done, in percent.
    static constexpr int kDonePercent = 90;
    // Points "Continue" at the item played last, or, once that is done, at the next row not done
    // (the first one not done when none was played); hides it when every row is done.
    // An item that is `playing` is named even when it was done before.
    void Continue(const QByteArray &lastItem, bool playing = false);
    // The row that "Continue" starts; null when it is hidden.
    WContent *ContinueRow();

    QPushButton *continueButton = nullptr;
    // The media row of an item id; null when the course has no such item.
    WMedia *Media(const QByteArray &id);
    // The ids of the course's media items.
    QSet<QByteArray> MediaIds() const;

    // The media files not wholly on disk of the segment holding `row` (the rows above the first
    // segment for one of those), or of the whole course when `course`.
    DownloadBatch Batch(const WContent *row, bool course) const;
    // Asks for them to be queued (BatchAsked).
    void AskDownload(const WContent *row, bool course);

    QVBoxLayout *column = nullptr;
    BButton *notesButton;
    BButton *transcriptButton;

signals:
    // A line of a transcript that the search found: play its item from that moment.
    void SaidPlayClicked(const QByteArray &item, int seconds);

signals:
    // What the learner asks of a row: start its item, queue a media file for the scheduled
    // download, delete a media item's files.
    void StartClicked(WContent *row);
    void QueueClicked(const QByteArray &lid, const QByteArray &cid, const QByteArray &id, int low, qint64 size,
                      const QString &title);
    void RemoveClicked(WMedia *row);
    // The learner asks to queue a segment's or the course's files (DownloadBatch::Ask).
    void BatchAsked(const DownloadBatch &batch);

private:
    // The segments the learner left open in this course are opened again, and every later
    // opening or closing is remembered.
    void Reopen();
    void KeepOpen();
    // Progress of an item from its stored record.
    WContent::Progress ProgressOf(int item) const;
    bool Locked(int item) const;
    bool Passed(int item) const;
    void ShowMark(int item);

    // Building (scourse_rows.cpp). The top of the column is the rows above the first segment,
    // then the segments: its entries are numbered in that order.
    void Grow();
    // Builds an entry of the top of the column, and a segment's row, when they are not built.
    void BuildTop(int entry);
    void BuildRow(int item);
    WContent *Build(int item);
    WSegment *BuildSegment(int segment);
    // The widget of an entry of the top of the column; null while it is not built.
    QWidget *Built(int entry) const;
    // The last built widget that Tab reaches before an entry of the top of the column (the
    // "Continue" button when there is none).
    QWidget *FocusBefore(int entry) const;
    // How far down, in pixels, the built rows must reach: somewhat beyond the visible part.
    int Reach() const;

    CourseIndex index;
    QByteArray lid;
    QByteArray cid;
    CourseTranscripts transcripts;
    WSaid *said;
    QDir folder;
    int generation = 0; // courses built so far: a row of an earlier one finds no gate here
    int continueItem = -1;
    QString query;
    // The stored records read so far: one by one for the rows built, all at once when a scan
    // over the course asks for more than a screen's worth.
    Watched::Record RecordOf(const QByteArray &id) const;
    mutable QHash<QByteArray, Watched::Record> records;
    mutable int recordsRead = 0;
    mutable bool allRecords = false;
    QTimer growTimer; // builds what scrolling brought near, once per turn
    QString openKey;  // view-state key of the open segments, per library entry
};

/*
 * Keeps one course as a CourseIndex and treats widgets as an optional layer on top of it. Course()
 * replaces the index and clears what was derived from the previous one; Search() and Expand() then
 * work on the index entries, update the widgets already built and end in Grow(). Code here must
 * therefore expect `row` and `widget` to be null. Watched records pass through the cache in
 * RecordOf() to ProgressOf(), which feeds both the marks on the rows and the choice of the
 * "Continue" item.
 */
#include "library/scourse.h"

#include "base/configs.h"
#include "base/viewstate.h"

#include "library/wexam.h"
#include "library/wmedia.h"
#include "library/wsaid.h"
#include "library/wsegment.h"
#include "captions/captionfile.h"
#include "widgets/bbutton.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SCourse::SCourse(QWidget *parent) : WSPane(QString(), parent)
{
    title->setTextFormat(Qt::PlainText);
    notesButton = new BButton("note", tr("Notes"), 18, 30);
    titleLayout->addWidget(notesButton);
    transcriptButton = new BButton("transcript", tr("Transcript"), 18, 30);
    titleLayout->addWidget(transcriptButton);
    // What the search finds in the transcripts, between the head and the rows.
    said = new WSaid;
    layout->insertWidget(layout->indexOf(scroll), said);
    connect(said, &WSaid::PlayClicked, this, [this](int item, qint64 ms) {
        if (item >= 0 && item < index.items.size())
            emit SaidPlayClicked(index.items[item].id, int(ms / 1000));
    });
    growTimer.setSingleShot(true);
    growTimer.setInterval(0);
    connect(&growTimer, &QTimer::timeout, this, &SCourse::Grow);
    WatchView(&growTimer);
}

// The order of steps matters: the index is read before the transcripts and Reopen() use it, and
// the new column and the reopened segments are in place before Grow() builds rows.
void SCourse::Course(const QByteArray &courseLid, const QByteArray &courseCid, const QDir &courseFolder,
                     const QJsonObject &info, const QJsonArray &data, const QJsonObject &userState)
{
    lid = courseLid;
    cid = courseCid;
    title->setText(WSearch::Elide(info.value(QStringLiteral("name")).toString()));
    folder = courseFolder;
    index = CourseIndex::Read(data, userState.value(QStringLiteral("exams")).toArray());
    transcripts.Reset(folder, index, CaptionFile::InterfaceTag(CONFS->plang));
    said->Show({}, {}, 0, false);
    ++generation;
    query.clear();
    auto *widget = new QWidget;
    column = new QVBoxLayout(widget);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 10);
    continueItem = -1;
    continueButton = new QPushButton(QIcon(QStringLiteral(":/img/play.svg")), tr("Continue"));
    continueButton->setObjectName("continue");
    continueButton->setCursor(Qt::PointingHandCursor);
    continueButton->setStyleSheet("QPushButton {margin: 10px 15px 4px 15px; padding: 6px 10px; "
                                  "font-weight: bold}");
    continueButton->hide();
    connect(continueButton, &QPushButton::clicked, this, [this] {
        if (WContent *row = ContinueRow())
            emit StartClicked(row);
    });
    column->addWidget(continueButton);
    column->addStretch();
    records.clear();
    recordsRead = 0;
    allRecords = false;
    Reopen();
    SetContent(widget);
    Grow();
    show();
}

void SCourse::Reopen()
{
    // A view of no library course remembers nothing.
    openKey = lid.isEmpty() ? QString()
                            : QStringLiteral("open/%1/%2").arg(QString::fromLatin1(lid.toHex()), QString::fromLatin1(cid.toHex()));
    if (openKey.isEmpty())
        return;
    const QList<QByteArray> open = ViewState::Get(openKey).split(',');
    // An empty stored value splits into one empty entry, which a segment without an id would
    // match; the isEmpty() test keeps such segments closed.
    for (CourseIndex::Segment &segment : index.segments)
        segment.expanded = !segment.id.isEmpty() && open.contains(segment.id.toUtf8());
}

void SCourse::KeepOpen()
{
    if (openKey.isEmpty())
        return;
    QByteArrayList open;
    for (const CourseIndex::Segment &segment : index.segments)
        if (segment.expanded && !segment.id.isEmpty())
            open << segment.id.toUtf8();
    // With no open segment to remember this stores an empty value, so the earlier list does not
    // come back.
    ViewState::Set(openKey, open.join(','));
}

void SCourse::Expand(bool on)
{
    for (CourseIndex::Segment &segment : index.segments) {
        // Signals are blocked so that listeners do not react to each heading in turn; KeepOpen()
        // and Grow() run once, after the loop.
        if (segment.widget) {
            segment.widget->blockSignals(true);
            segment.widget->SetExpanded(on || segment.widget->current);
            segment.widget->blockSignals(false);
        }
        // Read back from the widget because the segment with the current row can stay open when
        // `on` is false.
        segment.expanded = segment.widget ? segment.widget->expanded : on;
    }
    KeepOpen();
    Grow();
}

void SCourse::Search(const QString &text)
{
    query = text;
    index.Match(query);
    int missing = 0;
    const QVector<CourseTranscripts::Hit> hits = transcripts.Find(query, WSaid::kMostRows, &missing);
    // One slot per item, so a hit's item number finds its name; only items with a hit are filled
    // in.
    QVector<QString> names(index.items.size());
    for (const CourseTranscripts::Hit &hit : hits)
        names[hit.item] = QString::number(index.items[hit.item].number) + QStringLiteral(". ")
            + index.items[hit.item].entry.value(QStringLiteral("name")).toString();
    said->Show(hits, names, missing, !query.trimmed().isEmpty());
    for (int i = 0; i < index.items.size(); ++i)
        if (WContent *row = index.items[i].row)
            row->setVisible(index.items[i].shown);
    for (const CourseIndex::Segment &segment : index.segments)
        if (segment.widget)
            segment.widget->setVisible(segment.shown);
    Grow();
}

WContent *SCourse::Neighbour(WContent *from, int step)
{
    if (!from)
        return step > 0 ? Row(0) : nullptr;
    // A row of an earlier course can carry a number that is in range here too; comparing the
    // pointers rejects it.
    if (from->index < 0 || from->index >= index.items.size() || index.items[from->index].row != from)
        return nullptr;
    return Row(from->index + step);
}

WMedia *SCourse::Media(const QByteArray &id)
{
    for (int i = 0; i < index.items.size(); ++i)
        if (index.items[i].type == WContent::MEDIA && index.items[i].id == id)
            return static_cast<WMedia *>(Row(i));
    return nullptr;
}

QSet<QByteArray> SCourse::MediaIds() const
{
    QSet<QByteArray> ids;
    for (const CourseIndex::Item &item : index.items)
        if (item.type == WContent::MEDIA)
            ids.insert(item.id);
    return ids;
}

DownloadBatch SCourse::Batch(const WContent *row, bool course) const
{
    int first = 0;
    int end = index.items.size();
    // The range is half open. With `course` set each item is skipped and it stays the whole
    // course; for a row above the first segment it becomes 0 to `top`, so a `top` of 2 takes items
    // 0 and 1.
    for (const CourseIndex::Item &item : index.items) {
        if (item.row != row || course)
            continue;
        if (item.segment < 0) {
            end = index.top;
        } else {
            first = index.segments.at(item.segment).first;
            end = index.segments.at(item.segment).end;
        }
        break;
    }
    return DownloadBatch::Of(index, first, end, folder, CONFS->vlow);
}

void SCourse::AskDownload(const WContent *row, bool course)
{
    emit BatchAsked(Batch(row, course));
}

// Stored records read one at a time before the rest are read in one query.
static constexpr int kRecordsOneByOne = 200;

// Stretches past the end are clipped first, so that they do not count. The division cuts off: 1799
// of 2000 seconds is 89 and not done, 1800 is 90 and done.
int SCourse::Percent(const Spans &spans, int seconds)
{
    if (seconds <= 0)
        return 0;
    return int(qint64(Watched::Covered(Watched::Clip(spans, seconds))) * 100 / seconds);
}

Watched::Record SCourse::RecordOf(const QByteArray &id) const
{
    // Once all records are loaded, a missing id means nothing is stored, and a default record is
    // returned without another read.
    if (allRecords || records.contains(id))
        return records.value(id);
    // The 201st id that is not in the cache loads everything; a scan over a long course then costs
    // one query more, not one per item.
    if (++recordsRead > kRecordsOneByOne) {
        records = Watched::All();
        allRecords = true;
        return records.value(id);
    }
    const Watched::Record record = Watched::Get(id);
    records.insert(id, record);
    return record;
}

// The item must be an exam, as its row is cast unchecked. A built row's own flag outranks the one
// read with the document.
bool SCourse::Passed(int item) const
{
    const CourseIndex::Item &exam = index.items[item];
    return exam.row ? static_cast<const WExam *>(exam.row)->passed : exam.passed;
}

bool SCourse::Locked(int item) const
{
    const int gate = index.items[item].gate;
    return gate >= 0 && !Passed(gate);
}

WContent::Progress SCourse::ProgressOf(int item) const
{
    const CourseIndex::Item &entry = index.items[item];
    const Watched::Record record = RecordOf(entry.id);
    switch (entry.type) {
    case WContent::MEDIA: {
        const int seconds = WContent::Seconds(entry.entry, WContent::MEDIA);
        // DONE needs 90 percent, STARTED any covered time: one second of an hour is 0 percent and
        // still STARTED.
        return Percent(record.spans, seconds) >= kDonePercent ? WContent::DONE
               : Watched::Covered(record.spans) > 0          ? WContent::STARTED
                                                              : WContent::NOT_STARTED;
    }
    case WContent::TEXT:
        return record.opened ? WContent::DONE : WContent::NOT_STARTED;
    case WContent::EXAM:
        return Passed(item) ? WContent::DONE : WContent::NOT_STARTED;
    }
    return WContent::NOT_STARTED;
}

void SCourse::ShowMark(int item)
{
    WContent *row = index.items[item].row;
    const int percent = row->type == WContent::MEDIA ? Percent(RecordOf(row->id).spans, row->seconds) : 0;
    row->ShowProgress(ProgressOf(item), percent, Locked(item));
}

void SCourse::Mark(WContent *row, const Watched::Record &record)
{
    if (row->index < 0 || row->index >= index.items.size() || index.items[row->index].row != row)
        return;
    // The record goes into the cache before ShowMark(), which reads it back through RecordOf().
    records.insert(row->id, record);
    ShowMark(row->index);
}

void SCourse::Marks()
{
    records = Watched::All();
    allRecords = true;
    for (int i = 0; i < index.items.size(); ++i)
        if (index.items[i].row)
            ShowMark(i);
}

void SCourse::Continue(const QByteArray &lastItem, bool playing)
{
    const int count = index.items.size();
    const auto open = [this](int item) { return ProgressOf(item) != WContent::DONE; };
    int from = 0;
    continueItem = -1;
    for (int i = 0; i < count && lastItem.size(); ++i) {
        if (index.items[i].id != lastItem)
            continue;
        // Set even if the item is done; the scan below is then skipped.
        if (playing)
            continueItem = i;
        from = open(i) ? i : i + 1;
        break;
    }
    // `from` equals `count` when the course's last item was played last and is done; the remainder
    // wraps it. With 5 items the scan then tries 0, 1, 2 and so on, and ends once each item was
    // tried.
    for (int i = 0; i < count && continueItem < 0; ++i)
        if (open((from + i) % count))
            continueItem = (from + i) % count;
    if (!continueButton)
        return;
    continueButton->setVisible(continueItem >= 0);
    if (continueItem < 0)
        return;
    const CourseIndex::Item &item = index.items[continueItem];
    // The interface's direction first, then the row's name as the row shows it.
    const QString text = WSearch::DirectionMark() + tr("Continue") + ": " +
                         WContent::NameText(item.number, item.entry.value(QStringLiteral("name")).toString());
    continueButton->setText(text);
    continueButton->setAccessibleName(text);
}

WContent *SCourse::ContinueRow() { return continueItem >= 0 ? Row(continueItem) : nullptr; }

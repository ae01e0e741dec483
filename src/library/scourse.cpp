#include "library/scourse.h"

#include "base/session.h"
#include "base/viewstate.h"

#include "library/wexam.h"
#include "library/wsearch.h"
#include "library/wmedia.h"
#include "library/wsegment.h"
#include "library/wtext.h"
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
}

bool SCourse::Shown(const QJsonObject &entry, const QString &kind)
{
    if (entry.value(QStringLiteral("stat")).toInt() == 0)
        return false;
    if (kind == QLatin1String("vid") || kind == QLatin1String("aud"))
        return !entry.value(QStringLiteral("cdn")).toArray().isEmpty();
    return true;
}

void SCourse::Course(const QDir &folder, const QJsonObject &info, const QJsonArray &data,
                     const QJsonObject &userState)
{
    title->setText(WSearch::Elide(info.value(QStringLiteral("name")).toString()));
    auto *widget = new QWidget;
    column = new QVBoxLayout(widget);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 10);
    const QDir pictures(folder.filePath(QStringLiteral("data")));
    const QJsonArray passed = userState.value(QStringLiteral("exams")).toArray();
    rows.clear();
    continueRow = nullptr;
    continueButton = new QPushButton(QIcon(QStringLiteral(":/img/play.svg")), tr("Continue"));
    continueButton->setObjectName("continue");
    continueButton->setCursor(Qt::PointingHandCursor);
    continueButton->setStyleSheet("QPushButton {margin: 10px 15px 4px 15px; padding: 6px 10px; "
                                  "font-weight: bold}");
    continueButton->hide();
    connect(continueButton, &QPushButton::clicked, this, [this] {
        if (continueRow && SESSION)
            SESSION->Start(continueRow);
    });
    column->addWidget(continueButton);
    WSegment *segment = nullptr;
    WExam *gate = nullptr;
    int number = 0;
    for (const QJsonValue &value : data) {
        const QJsonObject entry = value.toObject();
        const QString kind = entry.value(QStringLiteral("type")).toString();
        if (!Shown(entry, kind))
            continue;
        if (kind == QLatin1String("seg")) {
            segment = new WSegment(entry, pictures);
            column->addWidget(segment);
            continue;
        }
        ++number;
        WContent *row = nullptr;
        if (kind == QLatin1String("vid") || kind == QLatin1String("aud")) {
            row = new WMedia(number, entry, segment, gate, this, folder);
        } else if (kind == QLatin1String("txt") || kind == QLatin1String("dls")) {
            row = new WText(number, entry, segment, gate, folder);
        } else if (kind == QLatin1String("exm")) {
            auto *exam = new WExam(number, entry, segment, gate, pictures);
            exam->passed = passed.contains(entry.value(QStringLiteral("_id")));
            if (exam->preq)
                gate = exam;
            row = exam;
        }
        if (!row)
            continue;
        rows.append(row);
        if (segment)
            segment->bodyLayout->addWidget(row);
        else
            column->addWidget(row);
    }
    column->addStretch();
    Marks();
    SetContent(widget);
    Reopen();
    show();
}

QList<WSegment *> SCourse::Segments() const
{
    return content->findChildren<WSegment *>(QString(), Qt::FindDirectChildrenOnly);
}

void SCourse::Reopen()
{
    openKey = SESSION ? QStringLiteral("open/%1/%2").arg(QString::fromLatin1(SESSION->Lid().toHex()),
                                                         QString::fromLatin1(SESSION->Cid().toHex()))
                      : QString();
    if (openKey.isEmpty())
        return;
    const QList<QByteArray> open = ViewState::Get(openKey).split(',');
    for (WSegment *segment : Segments()) {
        if (!segment->id.isEmpty() && open.contains(segment->id.toUtf8()))
            segment->SetExpanded(true);
        connect(segment, &WSegment::ExpandedChanged, this, &SCourse::KeepOpen);
    }
}

void SCourse::KeepOpen()
{
    QByteArrayList open;
    for (const WSegment *segment : Segments())
        if (segment->expanded && !segment->id.isEmpty())
            open << segment->id.toUtf8();
    ViewState::Set(openKey, open.join(','));
}

void SCourse::Search(const QString &query)
{
    for (WSearch *row : content->findChildren<WSearch *>(QString(), Qt::FindDirectChildrenOnly))
        row->Search(query);
}

WContent *SCourse::Neighbour(WContent *from, int step) const
{
    if (!from)
        return step > 0 ? rows.value(0) : nullptr;
    const int at = rows.indexOf(from);
    return at < 0 ? nullptr : rows.value(at + step);
}

WMedia *SCourse::Media(const QByteArray &id) const
{
    for (WContent *row : rows)
        if (row->type == WContent::MEDIA && row->id == id)
            return static_cast<WMedia *>(row);
    return nullptr;
}

QSet<QByteArray> SCourse::MediaIds() const
{
    QSet<QByteArray> ids;
    for (const WContent *row : rows)
        if (row->type == WContent::MEDIA)
            ids.insert(row->id);
    return ids;
}

// Share of an item's length watched from which it counts as done, in percent.
static constexpr int kDonePercent = 90;

int SCourse::Percent(const Spans &spans, int seconds)
{
    if (seconds <= 0)
        return 0;
    return int(qint64(Watched::Covered(Watched::Clip(spans, seconds))) * 100 / seconds);
}

void SCourse::Mark(WContent *row, const Watched::Record &record)
{
    const bool locked = row->gate && !row->gate->passed;
    switch (row->type) {
    case WContent::MEDIA: {
        const int percent = Percent(record.spans, row->seconds);
        const WContent::Progress progress = percent >= kDonePercent ? WContent::DONE
                                            : Watched::Covered(record.spans) > 0 ? WContent::STARTED
                                                                                 : WContent::NOT_STARTED;
        row->ShowProgress(progress, percent, locked);
        break;
    }
    case WContent::TEXT:
        row->ShowProgress(record.opened ? WContent::DONE : WContent::NOT_STARTED, 0, locked);
        break;
    case WContent::EXAM:
        row->ShowProgress(static_cast<WExam *>(row)->passed ? WContent::DONE : WContent::NOT_STARTED, 0,
                          locked);
        break;
    }
}

void SCourse::Marks()
{
    const QHash<QByteArray, Watched::Record> records = Watched::All();
    for (WContent *row : rows)
        Mark(row, records.value(row->id));
}

void SCourse::Continue(const QByteArray &lastItem)
{
    const auto open = [](const WContent *row) { return row->progress != WContent::DONE; };
    int from = 0;
    continueRow = nullptr;
    for (int i = 0; i < rows.size() && lastItem.size(); ++i) {
        if (rows[i]->id != lastItem)
            continue;
        from = open(rows[i]) ? i : i + 1;
        break;
    }
    for (int i = 0; i < rows.size() && !continueRow; ++i) {
        WContent *row = rows[(from + i) % rows.size()];
        if (open(row))
            continueRow = row;
    }
    if (!continueButton)
        return;
    continueButton->setVisible(continueRow);
    if (!continueRow)
        return;
    // The interface's direction first, then the row's name as the row shows it.
    const QString text = WSearch::DirectionMark() + tr("Continue") + ": " + continueRow->nameLabel->text();
    continueButton->setText(text);
    continueButton->setAccessibleName(text);
}

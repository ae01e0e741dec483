#include "library/scourse.h"

#include "base/session.h"
#include "base/viewstate.h"

#include "library/wexam.h"
#include "library/wsearch.h"
#include "library/wmedia.h"
#include "library/wsegment.h"
#include "library/wtext.h"

#include <QLabel>
#include <QVBoxLayout>

SCourse::SCourse(QWidget *parent) : WSPane(QString(), parent)
{
    title->setTextFormat(Qt::PlainText);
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
    const QJsonArray passed = userState.value(QStringLiteral("exams")).toArray();
    rows.clear();
    WSegment *segment = nullptr;
    WExam *gate = nullptr;
    int number = 0;
    for (const QJsonValue &value : data) {
        const QJsonObject entry = value.toObject();
        const QString kind = entry.value(QStringLiteral("type")).toString();
        if (!Shown(entry, kind))
            continue;
        if (kind == QLatin1String("seg")) {
            segment = new WSegment(entry);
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
            auto *exam = new WExam(number, entry, segment, gate);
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

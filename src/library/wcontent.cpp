/*
 * Builds one row of the course view from a JSON entry and keeps its look in step with selection
 * and progress. The constructor reads the entry once, storing lower-case copies of name and
 * description for searching, and makes the description label hidden. Mark then switches the
 * current-row look and also changes the segment that holds the row. ShowProgress adds its label to
 * the header on first need, and Gate looks up the exam that locks the row when it is first asked
 * for. A click or the keyboard ends in the same Clicked signal.
 */
#include "library/wcontent.h"

#include "ui/icon.h"
#include "base/shorttitle.h"
#include "library/rowfocus.h"
#include "library/wseghead.h"
#include "library/wsegment.h"
#include "widgets/coursedocument.h"
#include "widgets/lrichtext.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTime>
#include <QVBoxLayout>
#include <climits>

namespace {
const qint64 kMillisPerSecond = 1000;
const qint64 kSecondsPerMinute = 60;
// Opacity of a segment's arrow while the segment holds the current row, and after.
const qreal kArrowHeld = 0.3;
const qreal kArrowFree = 0.999;
// Look of the current row.
const char *const kMarked = "WContent {background: #0d8484} #name {font-weight: bold} "
                            "#desc, #time, #name, #progress {color: #FFF}";

// Limits a 64-bit value to the int range, so that an absurd length in the document ends at the
// limit instead of wrapping.
int Clamp(qint64 n) { return int(qBound<qint64>(INT_MIN, n, INT_MAX)); }
}

WContent::WContent(int number, const QJsonObject &entry, WSegment *segment, WExam *gate,
                   TYPE type, const QDir &data)
    : type(type),
      seconds(Seconds(entry, type)),
      id(QByteArray::fromHex(entry.value(QStringLiteral("_id")).toString().toLatin1())),
      gate(gate),
      segment(segment),
      number(number),
      name(entry.value(QStringLiteral("name")).toString())
{
    const QString desc = entry.value(QStringLiteral("desc")).toString();
    searchName = name.toLower();
    searchDesc = desc.toLower();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(15, 6, 15, 6);
    column->setSpacing(0);
    auto *header = new QWidget;
    header->setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(header);
    headerRow = row;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    nameLabel = new QLabel(NameText(number, name));
    nameLabel->setObjectName("name");
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setToolTip(ShortTitle::Tip(name));
    row->addWidget(nameLabel);
    row->addStretch();
    // An entry of length 0 gets no time label, so the icon then comes straight after the stretch.
    if (seconds != 0) {
        auto *time = new QLabel(Length(seconds));
        time->setObjectName("time");
        time->setContentsMargins(4, 3, 4, 0);
        row->addWidget(time);
    }
    auto *icon = new QLabel;
    icon->setPixmap(Icon::Icons.value(entry.value(QStringLiteral("type")).toString()));
    row->addWidget(icon);
    column->addWidget(header);
    setAccessibleName(QString::number(number) + ". " + ShortTitle::Cut(name));
    RowFocus::Attach(this, [this] { emit Clicked(); });
    // Without visible text descLabel stays null, which Mark has to check.
    if (Visible(desc)) {
        descLabel = Description(desc, data);
        setAccessibleDescription(descLabel->document->toPlainText());
        descLabel->setContentsMargins(0, 5, 0, 0);
        descLabel->hide();
        column->addWidget(descLabel);
    }
}

QString WContent::NameText(int number, const QString &name)
{
    return MarkOf(name) + Elide(QString::number(number) + ". " + name);
}

WExam *WContent::Gate()
{
    // A found gate is kept; while findGate gives null, each call asks again.
    if (!gate && findGate)
        gate = findGate();
    return gate;
}

int WContent::Seconds(const QJsonObject &entry, TYPE type)
{
    switch (type) {
    case MEDIA:
        // Media times are in milliseconds, the other kinds in minutes: a media time of 65000 gives
        // 65 seconds, a text time of 10 gives 600. The media value is read as a double because it
        // may not fit an int.
        return Clamp(qint64(entry.value(QStringLiteral("time")).toDouble()) / kMillisPerSecond);
    case TEXT:
        return Clamp(qint64(entry.value(QStringLiteral("time")).toInt()) * kSecondsPerMinute);
    case EXAM:
        return Clamp(qint64(entry.value(QStringLiteral("exam")).toObject().value(QStringLiteral("time")).toInt()) *
                     kSecondsPerMinute);
    }
    return 0;
}

QString WContent::Length(int seconds)
{
    static const QRegularExpression leading(QStringLiteral("^0:0?"));
    // A negative length becomes -1 and one of 24 hours or more passes the end of the day; both
    // make an invalid time, whose text is empty.
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(qBound<qint64>(-1, seconds * kMillisPerSecond, INT_MAX)));
    // Drops a zero hour and one leading zero of the minutes: 45 seconds is "0:00:45" and becomes
    // "0:45", 600 is "0:10:00" and becomes "10:00", while "1:02:05" does not match.
    return time.toString(QStringLiteral("h:mm:ss")).remove(leading);
}

void WContent::Mark(bool on)
{
    setStyleSheet(on ? QString::fromLatin1(kMarked) : QString());
    if (descLabel)
        descLabel->setVisible(on);
    if (!segment)
        return;
    // Two rows can share a segment, so unmark the old row before marking the new one; the other
    // order would leave the segment free while it holds the current row.
    segment->head->clickable = !on;
    segment->head->fade->setOpacity(on ? kArrowHeld : kArrowFree);
    segment->current = on;
    // Unmarking leaves the segment expanded.
    if (on)
        segment->SetExpanded(true);
}

void WContent::ShowProgress(Progress progress, int percent, bool locked)
{
    this->progress = progress;
    this->locked = locked;
    if (progress == NOT_STARTED && !locked) {
        if (progressLabel)
            progressLabel->hide();
        return;
    }
    if (!progressLabel) {
        progressLabel = new QLabel;
        progressLabel->setObjectName("progress");
        progressLabel->setContentsMargins(4, 0, 4, 0);
        // Index 2 is the place right after the name and the stretch, whether or not there is a
        // time label.
        headerRow->insertWidget(2, progressLabel);
    }
    // The lock wins over progress, so a finished item that is locked shows the lock. The last
    // branch is left with STARTED, the one case that uses percent.
    if (locked) {
        progressLabel->setPixmap(QIcon(QStringLiteral(":/img/lock.svg")).pixmap(13, 13));
        progressLabel->setToolTip(tr("Opens once the exam before it is passed"));
    } else if (progress == DONE) {
        progressLabel->setPixmap(QIcon(QStringLiteral(":/img/done.svg")).pixmap(13, 13));
        progressLabel->setToolTip(tr("Done"));
    } else {
        progressLabel->setText(tr("%1%").arg(percent));
        progressLabel->setToolTip(tr("%1% watched").arg(percent));
    }
    // A pixmap has no text for a screen reader, so the tooltip's words serve as the name.
    progressLabel->setAccessibleName(progressLabel->toolTip());
    // An earlier call may have hidden the label.
    progressLabel->show();
}

void WContent::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit Clicked();
}

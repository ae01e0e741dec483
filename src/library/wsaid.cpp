/*
 * Lists the transcript lines that match a search, each as a focusable row. Show() throws the old
 * rows away and builds new ones from the hits it is given. Every row carries its item index and
 * start time as properties, and the panel, installed as the event filter of each row, reads them
 * back on a click or Enter to emit PlayClicked. The rows list is what tells the filter which
 * widgets are current.
 */
#include "library/wsaid.h"

#include "library/transcriptmodel.h"
#include "library/wsearch.h"

#include "ui/stylesheet.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Highest the list grows before it scrolls, in pixels: the course's rows stay in sight below.
constexpr int kMostHeight = 260;
// Property of a row: the hit it plays.
const char *const kItem = "kaverlonItem";
const char *const kStart = "kaverlonStart";
}

WSaid::WSaid(QWidget *parent) : QFrame(parent), heading(new QLabel), missingNote(new QLabel), column(new QVBoxLayout)
{
    setObjectName(QStringLiteral("said"));
    // A row reached with Tab is outlined, as the course rows are.
    setStyleSheet(QStringLiteral("#saidRow {padding: 4px; border: 2px solid transparent; border-radius: 4px;}"
                                 "#saidRow:focus {border-color: %1;} #saidRow:hover {background: rgba(255, 255, 255, 0.06);}")
                      .arg(StyleColours::Accent().name()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 10, 15, 10);
    layout->setSpacing(4);
    heading->setObjectName(QStringLiteral("sect"));
    heading->setTextFormat(Qt::PlainText);
    missingNote->setTextFormat(Qt::PlainText);
    missingNote->setWordWrap(true);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *holder = new QWidget;
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addLayout(column);
    // The stretch takes up spare height, so a few rows stay together at the top.
    holderLayout->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // Tab should stop at the rows, not at the scroll area around them.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(holder);
    scroll->setMaximumHeight(kMostHeight);
    layout->addWidget(heading);
    layout->addWidget(scroll);
    layout->addWidget(missingNote);
    list = scroll;
    hide();
}

// Makes one row without a parent; Show() adds it to the column, which gives it one. The label has
// no signal for a click, hence the event filter.
QWidget *WSaid::MakeRow(const CourseTranscripts::Hit &hit, const QString &name)
{
    auto *row = new QLabel;
    row->setObjectName(QStringLiteral("saidRow"));
    row->setTextFormat(Qt::PlainText);
    row->setWordWrap(true);
    row->setFocusPolicy(Qt::StrongFocus);
    row->setCursor(Qt::PointingHandCursor);
    QString line = hit.text;
    // A caption may be broken over several lines; joined by spaces it reads as running text and
    // wraps to the width of the panel.
    line.replace(QChar('\n'), QChar(' '));
    // The item and the time in the interface's direction, the line in its own.
    const QString comma = tr(", ", "between the item, the time and the line of a hit");
    const QString text = WSearch::DirectionMark() + name + comma + TranscriptModel::Time(hit.start) + comma
        + WSearch::MarkOf(line) + line;
    row->setText(text);
    row->setAccessibleName(text);
    // These two properties are all that eventFilter() needs to play the hit, so a row keeps no
    // link to the hits passed to Show().
    row->setProperty(kItem, hit.item);
    row->setProperty(kStart, hit.start);
    row->installEventFilter(this);
    return row;
}

void WSaid::Show(const QVector<CourseTranscripts::Hit> &hits, const QVector<QString> &names, int missing, bool searching)
{
    // Deferred deletion lets a row finish an event it may still be handling. Clearing the list at
    // once makes the filter treat the old rows as strangers in the meantime.
    for (QWidget *row : rows)
        row->deleteLater();
    rows.clear();
    // Having no hits is not enough to hide the panel: with 0 hits and 3 transcripts missing, it
    // shows the heading and the note without a list, so the learner knows the search was
    // incomplete.
    setVisible(searching && (!hits.isEmpty() || missing > 0));
    if (!isVisible())
        return;
    heading->setText(hits.isEmpty() ? tr("Not said in the fetched transcripts") : tr("Said in the Lessons"));
    for (const CourseTranscripts::Hit &hit : hits) {
        // Hits are taken in the order given and the rest are dropped: of 70 hits the first 50 get
        // rows.
        if (rows.size() >= kMostRows)
            break;
        // An index outside the names yields an empty name, not an access out of range.
        QWidget *row = MakeRow(hit, names.value(hit.item));
        column->addWidget(row);
        rows.append(row);
    }
    list->setVisible(!rows.isEmpty());
    // As high as its rows, up to the most.
    list->setFixedHeight(std::min(kMostHeight, list->widget()->sizeHint().height()));
    missingNote->setVisible(missing > 0);
    // The count passed to tr() replaces %n and selects the plural form in a translation.
    missingNote->setText(tr("%n transcript(s) not searched: they are fetched when their lesson plays.", nullptr, missing));
}

bool WSaid::eventFilter(QObject *watched, QEvent *event)
{
    auto *row = qobject_cast<QWidget *>(watched);
    // Events of other widgets, and of rows already dropped by Show(), go to the base class.
    if (!row || !rows.contains(row))
        return QFrame::eventFilter(watched, event);
    const bool click = event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    const bool enter = event->type() == QEvent::KeyPress
        && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
    if (click || enter) {
        emit PlayClicked(row->property(kItem).toInt(), row->property(kStart).toLongLong());
        return true;
    }
    // Tabbing to a row below the visible part scrolls it into view. The event then carries on to
    // the label, which still has to handle its focus.
    if (event->type() == QEvent::FocusIn)
        list->ensureWidgetVisible(row);
    return QFrame::eventFilter(watched, event);
}

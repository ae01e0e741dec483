/*
 * Shows one course's notes as a scrolling column whose rows are made in batches. Fill loads all
 * the notes into a list, puts an empty column in the pane and calls Grow, which makes rows from
 * the first note without one down to the reach of the view. The zero-length timer given to
 * WatchView leads to Grow again. The count of rows built is shared by both, so list, column and
 * count have to be replaced together.
 */
#include "library/snotes.h"

#include "base/notes.h"
#include "base/shorttitle.h"
#include "library/wnote.h"
#include "library/wsearch.h"

#include <QLabel>
#include <QVBoxLayout>

// The least height of a row, in pixels: the rows built reach at least as far down as this many
// pixels a row would.
static constexpr int kFloor = 30;

SNotes::SNotes(QWidget *parent) : WPane(tr("Notes"), parent)
{
    growTimer.setSingleShot(true);
    growTimer.setInterval(0);
    connect(&growTimer, &QTimer::timeout, this, &SNotes::Grow);
    WatchView(&growTimer);
}

// The head of an item's notes: its number and title, and below them whether it left the course.
static void Heading(QVBoxLayout *column, const Note &note, bool present)
{
    const QString text = QString::number(note.number) + ". " + note.title;
    auto *label = new QLabel(WSearch::Elide(WSearch::DirectionMark() + text));
    label->setObjectName("sect");
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(10, 12, 10, 0);
    label->setToolTip(ShortTitle::Tip(note.title));
    column->addWidget(label);
    if (present)
        return;
    auto *removed = new QLabel(SNotes::tr("Removed From Course."));
    removed->setObjectName("time");
    removed->setContentsMargins(10, 0, 10, 4);
    column->addWidget(removed);
}

void SNotes::Fill(const QByteArray &lid, const QByteArray &cid, const QSet<QByteArray> &present)
{
    this->lid = lid;
    this->cid = cid;
    this->present = present;
    auto *widget = new QWidget;
    column = new QVBoxLayout(widget);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 10);
    notes = Notes::Course(lid, cid);
    built = 0;
    if (notes.isEmpty()) {
        auto *empty = new QLabel(tr("No Notes Yet."));
        empty->setContentsMargins(10, 12, 10, 0);
        empty->setWordWrap(true);
        column->addWidget(empty);
    }
    column->addStretch();
    SetContent(widget);
    Grow();
}

void SNotes::Grow()
{
    // A total counted from the first note, not a number of rows to add: a reach of 900 pixels
    // gives 30, and a second call with the same reach builds nothing.
    const int target = ViewReach() / kFloor;
    for (; built < notes.size() && built < target; ++built)
        Build(notes.at(built), built > 0 ? &notes.at(built - 1) : nullptr);
}

void SNotes::Build(const Note &note, const Note *previous)
{
    const bool here = present.contains(note.item);
    // Rows go above the closing stretch.
    auto *rows = new QVBoxLayout;
    rows->setSpacing(0);
    rows->setContentsMargins(0, 0, 0, 0);
    // Only the neighbour before is compared, so notes of one item share a heading only while they
    // are adjacent in the list.
    if (!previous || previous->item != note.item || previous->number != note.number)
        Heading(rows, note, here);
    auto *row = new WNote(note, here);
    connect(row, &WNote::PlayClicked, this, &SNotes::PlayClicked);
    connect(row, &WNote::Changed, this, [this] {
        Fill(this->lid, this->cid, this->present);
        emit Changed();
    });
    rows->addWidget(row);
    // The stretch is the last entry, so count() - 1 is its index and the new rows land just before
    // it, after those already built.
    column->insertLayout(column->count() - 1, rows);
}

#include "library/snotes.h"

#include "base/notes.h"
#include "base/shorttitle.h"
#include "library/wnote.h"
#include "library/wsearch.h"

#include <QLabel>
#include <QVBoxLayout>

SNotes::SNotes(QWidget *parent) : WPane(tr("Notes"), parent) {}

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
    auto *column = new QVBoxLayout(widget);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 10);
    const QList<Note> notes = Notes::Course(lid, cid);
    const Note *previous = nullptr;
    for (const Note &note : notes) {
        const bool here = present.contains(note.item);
        if (!previous || previous->item != note.item || previous->number != note.number)
            Heading(column, note, here);
        auto *row = new WNote(note, here);
        connect(row, &WNote::PlayClicked, this, &SNotes::PlayClicked);
        connect(row, &WNote::Changed, this, [this] {
            Fill(this->lid, this->cid, this->present);
            emit Changed();
        });
        column->addWidget(row);
        previous = &note;
    }
    if (notes.isEmpty()) {
        auto *empty = new QLabel(tr("No Notes Yet."));
        empty->setContentsMargins(10, 12, 10, 0);
        empty->setWordWrap(true);
        column->addWidget(empty);
    }
    column->addStretch();
    SetContent(widget);
}

/*
 * Runs a review session over a queue of due cards, of which the first is the one on show. Fill
 * reads the queue and ShowCard makes the widget for its first card. Answer stores a rating and
 * drops that card, while Skip moves it to the end, and both then call ShowCard again. Keys and the
 * card's own signals lead to the same methods. Whatever changes the queue's front has to be
 * followed by ShowCard, because Answer takes the first entry to be the card on show.
 */
#include "library/sreview.h"

#include "base/digits.h"
#include "base/notesmarkdown.h"
#include "base/wallclock.h"
#include "ui/wdialog.h"
#include "library/wcard.h"
#include "library/wsearch.h"
#include "review/reviewexport.h"
#include "widgets/bbutton.h"

#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QStandardPaths>
#include <QVBoxLayout>

// Icon and button sides of the head buttons, in pixels.
static constexpr int kIconSize = 18;
static constexpr int kButtonSize = 30;
static constexpr int kMargin = 12;

// Read afresh on each call: in a pane left open past midnight the queue stays that of the day Fill
// ran, while cards are shown and answered with the new date.
static QDate Today() { return WallClock::Now().date(); }

SReview::SReview(QWidget *parent) : WPane(tr("Review"), parent)
{
    exportButton = new BButton("export", tr("Export Cards"), kIconSize, kButtonSize);
    // With Tab focus only, a click on a head button leaves the keyboard focus where it was, while
    // Tab still reaches the button.
    exportButton->setFocusPolicy(Qt::TabFocus);
    titleLayout->addWidget(exportButton);
    back->setFocusPolicy(Qt::TabFocus);
    connect(exportButton, &QPushButton::clicked, this, &SReview::AskExport);
}

void SReview::Fill()
{
    auto *widget = new QWidget;
    column = new QVBoxLayout(widget);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(kMargin);
    count = new QLabel;
    count->setWordWrap(true);
    column->addWidget(count);
    auto *done = new QWidget;
    answered = new QVBoxLayout(done);
    answered->setContentsMargins(0, 0, 0, 0);
    answered->setSpacing(4);
    column->addWidget(done);
    column->addStretch();
    // The pointer is dropped before ShowCard runs, which would otherwise hide and delete a card
    // that belongs to the previous column.
    card = nullptr;
    places = CardPlace::Book();
    int damaged = 0;
    queue = ReviewCards::Due(Today(), &damaged);
    SetContent(widget);
    if (damaged > 0) {
        // Said once per opening of the pane, however many rows it skipped.
        auto *note = new QLabel(tr("%n damaged review row(s) skipped.", nullptr, damaged));
        note->setObjectName("problem");
        note->setStyleSheet("color: #ffb347");
        note->setWordWrap(true);
        // Index 1 is just below the count line. ShowCard then inserts the card at that same place,
        // which pushes this note below the card.
        column->insertWidget(1, note);
    }
    ShowCard(true);
}

void SReview::CountLine()
{
    count->setText(queue.isEmpty() ? tr("No cards are due today. A note with text becomes a card the day after it is written.")
                                   : tr("%n card(s) due today.", nullptr, queue.size()));
}

void SReview::ShowCard(bool play)
{
    // This can run inside a signal sent by the very card being replaced, as after an answer or a
    // skip, so its deletion waits for the event loop. Hiding it takes it off the screen at once.
    if (card) {
        card->hide();
        card->deleteLater();
        card = nullptr;
    }
    CountLine();
    if (queue.isEmpty())
        return;
    card = new WCard(queue.first(), places.Of(queue.first()), Today());
    column->insertWidget(column->indexOf(count) + 1, card);
    card->show();
    connect(card, &WCard::ReplayClicked, this, &SReview::Replay);
    connect(card, &WCard::SkipClicked, this, &SReview::Skip);
    connect(card, &WCard::Answered, this, &SReview::Answer);
    if (play)
        Replay();
}

void SReview::Replay()
{
    // R and a newly shown card both come through here, so a card that has no playable place is
    // passed over without a signal.
    if (!card || card->place.state != CardPlace::Playable)
        return;
    const QPair<int, int> loop = ReviewCard::Loop(card->card.note.seconds, card->place.length);
    emit PlayClicked(card->card.lid, card->card.cid, card->card.note.item, loop.first, loop.second);
}

void SReview::Unplayable(const QString &why)
{
    if (card)
        card->Unplayable(why);
}

void SReview::Answer(Fsrs::Rating rating)
{
    if (!card || !card->Revealed())
        return;
    // A copy, because the next date is read from it after the rating is stored, and the card on
    // show stays as it was if storing fails.
    ReviewCard answeredCard = card->card;
    // On failure the queue is left alone, so the card remains the first one and can be answered
    // again or skipped.
    if (!ReviewCards::Answer(answeredCard, rating, Today())) {
        card->Unplayable(tr("The answer could not be stored."));
        return;
    }
    // The card does not come back into this queue, whatever its new date: only Fill reads due
    // cards again.
    queue.removeFirst();
    const QString next = Digits::Date(QDate::fromJulianDay(answeredCard.due), QLocale::ShortFormat);
    auto *line = new QLabel(WSearch::Elide(WSearch::DirectionMark() + NotesMarkdown::Stamp(answeredCard.note.seconds) +
                                           "  " + answeredCard.note.title) +
                            "\n" + tr("Next review: %1").arg(next));
    line->setObjectName("time");
    line->setTextFormat(Qt::PlainText);
    // The newest answer goes on top.
    answered->insertWidget(0, line);
    emit Answered();
    ShowCard(true);
}

void SReview::Skip()
{
    if (queue.isEmpty())
        return;
    // A queue of A, B, C becomes B, C, A, so the number of cards left does not change.
    queue.append(queue.takeFirst());
    // A single card comes straight back as the first, and its moment is then not replayed unasked.
    ShowCard(queue.size() > 1);
}

bool SReview::Key(int key)
{
    // False tells the caller that the key was not used. That covers Space once the text is
    // revealed and 1 to 4 before it is, whereas R and S count as used even when nothing can be
    // replayed.
    if (!isVisible() || !card)
        return false;
    switch (key) {
    case Qt::Key_Space:
        if (card->Revealed())
            return false;
        card->Reveal();
        return true;
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
        if (!card->Revealed())
            return false;
        // The digit keys have consecutive codes, so Key_3 - Key_0 is 3 and gives Rating(3). This
        // holds only while the ratings are numbered from 1 in the order of the keys.
        Answer(Fsrs::Rating(key - Qt::Key_0));
        return true;
    case Qt::Key_R:
        Replay();
        return true;
    case Qt::Key_S:
        Skip();
        return true;
    default:
        return false;
    }
}

void SReview::AskExport()
{
    // popup() returns at once, so the menu has to outlive this method; it is made on the heap and
    // deletes itself when it closes.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Cards as CSV"), this, [this] {
        const QString file = QFileDialog::getSaveFileName(
            window(), tr("Export Cards"),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/kaverlon-cards.csv",
            tr("CSV Files (*.csv)"));
        if (!file.isEmpty())
            ExportCards(file, false);
    });
    menu->addAction(tr("Cards for Flash-Card Programs"), this, [this] {
        const QString file = QFileDialog::getSaveFileName(
            window(), tr("Export Cards"),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/kaverlon-cards.txt",
            tr("Text Files (*.txt)"));
        if (!file.isEmpty())
            ExportCards(file, true);
    });
    menu->popup(exportButton->mapToGlobal(QPoint(0, exportButton->height())));
}

bool SReview::ExportCards(const QString &file, bool flashCards)
{
    // Every card of the library is exported, not just those in the queue.
    const QList<ReviewCard> cards = ReviewCards::All();
    const QHash<QByteArray, QString> names = ReviewExport::CourseNames();
    QString error;
    if (NotesMarkdown::Write(file, flashCards ? ReviewExport::CardsText(cards, names) : ReviewExport::CardsCsv(cards, names),
                             &error))
        return true;
    (new WDialog(window()))
        ->Button(tr("OK"), nullptr)
        ->Message(tr("Export Failed: %1").arg(error.toHtmlEscaped()), true);
    return false;
}

#pragma once

#include "library/cardplace.h"
#include "panes/wpane.h"
#include "review/reviewcards.h"

#include <QList>

class BButton;
class QLabel;
class QVBoxLayout;
class WCard;

// The Review pane: the cards due today across every course, one at a time. A card asks the
// window to replay its moment as a loop; its text shows on "Show" (Space); Again, Hard, Good
// and Easy (1-4) schedule it and its next date joins the list of cards answered below. A card
// that cannot be played says so and can be skipped (S) to the end of the queue. Opens in one
// statement over the library's notes, building the card on show only.
class SReview : public WPane
{
    Q_OBJECT
public:
    explicit SReview(QWidget *parent = nullptr);

    // Reads the cards due today and shows the first.
    void Fill();
    // A key of the pane while it is shown: Space, 1-4, R and S; false for any other.
    bool Key(int key);
    // The card on show could not be played: says why (it can be skipped).
    void Unplayable(const QString &why);
    // Asks, then writes the library's cards as CSV or as a flash-card import file.
    void AskExport();
    bool ExportCards(const QString &file, bool flashCards);

    WCard *Current() const { return card; }
    int Left() const { return queue.size(); }
    BButton *exportButton;

signals:
    // The window is asked to replay a card's moment: the item from `from` to `to` seconds.
    void PlayClicked(const QByteArray &lid, const QByteArray &cid, const QByteArray &item, int from, int to);
    // An answer changed what is due.
    void Answered();

private:
    void ShowCard(bool play);
    void Replay();
    void Answer(Fsrs::Rating rating);
    void Skip();
    void CountLine();

    QList<ReviewCard> queue;
    CardPlace::Book places;
    QLabel *count = nullptr;
    QVBoxLayout *column = nullptr;
    QVBoxLayout *answered = nullptr;
    WCard *card = nullptr;
};

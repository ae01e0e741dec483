#pragma once

#include "library/cardplace.h"
#include "review/reviewcards.h"

#include <QFrame>

class QLabel;
class QPushButton;

// The review card on show in the Review pane: its course, item and moment, the note's text
// hidden until "Show", and the four answers with the interval each would give. A card that
// cannot be played says why; any card can be skipped. Every button is reached with Tab and
// also has a key of its own (Space, 1-4, R, S), which the pane passes on.
class WCard : public QFrame
{
    Q_OBJECT
public:
    WCard(const ReviewCard &card, const CardPlace &place, const QDate &today, QWidget *parent = nullptr);

    // Shows the note's text and the answers.
    void Reveal();
    bool Revealed() const;
    // Says that the moment cannot be played, and why.
    void Unplayable(const QString &why);

    const ReviewCard card;
    const CardPlace place;

signals:
    void ReplayClicked();
    void SkipClicked();
    void Answered(Fsrs::Rating rating);

private:
    QPushButton *Button(const QString &text, const QString &name);

    QLabel *problem;
    QLabel *text;
    QPushButton *showButton;
    QWidget *answers;
};

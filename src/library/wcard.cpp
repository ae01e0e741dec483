/*
 * Builds a review card that first shows where a note comes from and, once revealed, the note's
 * text and four rating buttons. The constructor makes all the widgets and hides the text and the
 * answers; Reveal swaps the Show button for them. Whether the answers are hidden is the only
 * record of that step, and Revealed reads it back. The card does not store a rating: it emits
 * ReplayClicked, SkipClicked or Answered and leaves the rest to the receiver.
 */
#include "library/wcard.h"

#include "base/notesmarkdown.h"
#include "library/wsearch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

// The rules match the object names set in the constructor, so renaming a widget there loses its
// look.
static const char *const kStyle =
    "WCard {background: #2b3431; border-radius: 6px;}"
    "QPushButton {background: #3a4541; color: #FFF; border-radius: 4px; padding: 6px 8px;}"
    "QPushButton#answer {text-align: center;}"
    "#problem {color: #ffb347;}"
    "#notetext {color: #FFF; font-size: 16px;}";

WCard::WCard(const ReviewCard &card, const CardPlace &place, const QDate &today, QWidget *parent)
    : QFrame(parent), card(card), place(place), problem(new QLabel), text(new QLabel(card.note.text)),
      showButton(Button(tr("Show"), tr("Show the Note (Space)"))), answers(new QWidget)
{
    setStyleSheet(QString::fromLatin1(kStyle));
    setAccessibleName(tr("Review Card"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(8);
    auto *course = new QLabel(WSearch::Elide(WSearch::DirectionMark() + place.course));
    course->setObjectName("time");
    course->setTextFormat(Qt::PlainText);
    auto *moment = new QLabel(WSearch::Elide(WSearch::DirectionMark() + NotesMarkdown::Stamp(card.note.seconds) + "  " +
                                             QString::number(card.note.number) + ". " + card.note.title));
    moment->setObjectName("name");
    moment->setTextFormat(Qt::PlainText);
    problem->setObjectName("problem");
    problem->setWordWrap(true);
    problem->setTextFormat(Qt::PlainText);
    text->setObjectName("notetext");
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAccessibleName(tr("Note Text"));
    text->hide();
    column->addWidget(course);
    column->addWidget(moment);
    column->addWidget(problem);
    column->addWidget(text);

    auto *actions = new QHBoxLayout;
    QPushButton *replay = Button(tr("Replay"), tr("Replay the Moment (R)"));
    QPushButton *skip = Button(tr("Skip"), tr("Skip the Card (S)"));
    actions->addWidget(replay);
    // The stretch of 1 gives Show the spare width, while Replay and Skip keep their own.
    actions->addWidget(showButton, 1);
    actions->addWidget(skip);
    column->addLayout(actions);
    connect(replay, &QPushButton::clicked, this, &WCard::ReplayClicked);
    connect(skip, &QPushButton::clicked, this, &WCard::SkipClicked);
    connect(showButton, &QPushButton::clicked, this, &WCard::Reveal);
    // A moment that cannot be played disables Replay alone; Skip and the answers still work.
    replay->setEnabled(place.state == CardPlace::Playable);

    auto *grid = new QGridLayout(answers);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    const Fsrs::Outcomes outcomes = ReviewCards::Preview(card, today);
    const QString names[] = {tr("Again"), tr("Hard"), tr("Good"), tr("Easy")};
    for (int i = 0; i < 4; ++i) {
        const QString days = tr("%n day(s)", nullptr, outcomes[i].days);
        QPushButton *answer = Button(names[i] + "\n" + days, tr("%1 (%2): next review in %3").arg(names[i]).arg(i + 1).arg(days));
        answer->setObjectName("answer");
        // Ratings count from 1 and the array from 0: i = 2 is labelled Good, has "(3)" in its
        // tooltip and emits rating 3.
        const auto rating = Fsrs::Rating(i + 1);
        connect(answer, &QPushButton::clicked, this, [this, rating] { emit Answered(rating); });
        grid->addWidget(answer, 0, i);
    }
    answers->hide();
    column->addWidget(answers);
    if (place.state != CardPlace::Playable)
        Unplayable(place.Problem());
    else
        problem->hide();
}

QPushButton *WCard::Button(const QString &label, const QString &name)
{
    auto *button = new QPushButton(label);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void WCard::Reveal()
{
    // A repeated call must not pull the focus back to Good after the user has moved to another
    // answer.
    if (Revealed())
        return;
    // A note without text gets no empty label.
    text->setVisible(!card.note.text.isEmpty());
    showButton->hide();
    answers->show();
    // The buttons are found in the order they were added, so the rating less 1 is the index; value
    // gives null when there is no such button.
    if (QWidget *good = answers->findChildren<QPushButton *>().value(Fsrs::Good - 1))
        good->setFocus(Qt::OtherFocusReason);
}

// isHidden reflects the explicit hide and show calls, so the result holds even while the card's
// parent is not on screen, when isVisible would be false.
bool WCard::Revealed() const { return !answers->isHidden(); }

void WCard::Unplayable(const QString &why)
{
    problem->setText(why);
    problem->show();
}

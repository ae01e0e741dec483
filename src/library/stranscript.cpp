/*
 * Joins a search field, a cue model and a list into a pane that keeps up with playback. SetTrack
 * gives the cues to the model and the search, and SetCurrent moves the marked line, scrolling to
 * it only while Following() holds. That takes two flags: `following`, which browsing the list or
 * going to a hit turns off and the Follow button turns on, and `hovered`, which merely pauses it.
 * Cues, rows and hits share one numbering, from 0.
 */
#include "library/stranscript.h"

#include "library/transcriptmodel.h"
#include "library/transcriptview.h"

#include "base/configs.h"
#include "widgets/bbutton.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Icon and button sides of the search row's buttons, in pixels.
constexpr int kSearchIcon = 16;
constexpr int kSearchButton = 28;
}

STranscript::STranscript(QWidget *parent)
    : WPane(tr("Transcript"), parent), model(new TranscriptModel(this)), view(new TranscriptView),
      field(new QLineEdit), count(new QLabel),
      previousButton(new BButton("a1u", tr("Previous Hit"), kSearchIcon, kSearchButton)),
      nextButton(new BButton("a1d", tr("Next Hit"), kSearchIcon, kSearchButton)),
      followButton(new BButton("a1d", tr("Follow"), kSearchIcon, kSearchButton)), empty(new QLabel)
{
    setObjectName(QStringLiteral("STranscript"));
    field->setObjectName(QStringLiteral("search"));
    field->setPlaceholderText(tr("Search the Transcript"));
    field->setAccessibleName(tr("Search the Transcript"));
    field->setClearButtonEnabled(true);
    count->setTextFormat(Qt::PlainText);
    followButton->setText(tr("Follow"));
    // Following starts on, so the button that resumes it starts hidden.
    followButton->hide();
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(0, 8, 0, 0);
    searchRow->addWidget(field, 1);
    searchRow->addWidget(count);
    searchRow->addWidget(previousButton);
    searchRow->addWidget(nextButton);
    headLayout->addLayout(searchRow);
    titleLayout->addWidget(followButton);

    view->setModel(model);
    view->setAccessibleName(tr("Transcript"));
    empty->setWordWrap(true);
    empty->setTextFormat(Qt::PlainText);
    empty->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    empty->setContentsMargins(12, 16, 12, 16);
    // The list scrolls itself: the pane's own scroll area stays out.
    scroll->hide();
    layout->addWidget(empty);
    layout->addWidget(view, 1);
    ShowCount();

    connect(field, &QLineEdit::textChanged, this, &STranscript::Search);
    // Plain Enter only: eventFilter takes Shift+Enter before the field sees it.
    connect(field, &QLineEdit::returnPressed, this, [this] { GoToHit(1); });
    field->installEventFilter(this);
    connect(previousButton, &QPushButton::clicked, this, [this] { GoToHit(-1); });
    connect(nextButton, &QPushButton::clicked, this, [this] { GoToHit(1); });
    connect(followButton, &QPushButton::clicked, this, [this] { SetFollowing(true); });
    connect(view, &TranscriptView::Chosen, this, &STranscript::CueChosen);
    connect(view, &TranscriptView::Browsed, this, [this] { SetFollowing(false); });
    connect(view, &TranscriptView::Hovered, this, [this](bool over) {
        hovered = over;
        // While the pointer was over the list, SetCurrent moved the mark without scrolling, so the
        // view catches up here.
        if (!over && following)
            view->Reveal(model->Current());
    });
}

void STranscript::SetTrack(const CaptionTrack &track, const QString &note)
{
    model->SetTrack(track);
    search = TranscriptSearch(track);
    empty->setText(note);
    empty->setVisible(track.IsEmpty());
    view->setVisible(!track.IsEmpty());
    // The model has just dropped its current line, so this scrolls nowhere until SetCurrent is
    // called.
    SetFollowing(true);
    // Searches the new track for the text still in the field; the old hits are row numbers of the
    // previous track.
    Search(field->text());
}

void STranscript::SetCurrent(int cue)
{
    model->SetCurrent(cue);
    if (Following())
        view->Reveal(cue);
}

void STranscript::SetFollowing(bool on)
{
    following = on;
    followButton->setVisible(!on);
    if (on)
        view->Reveal(model->Current());
}

void STranscript::Search(const QString &text)
{
    hits = search.Find(text);
    hit = -1;
    model->SetHits(hits);
    ShowCount();
}

void STranscript::GoToHit(int step)
{
    if (hits.isEmpty())
        return;
    // With no hit visited, a step forward starts at the first and a step back at the last. After
    // that it goes round: of 5 hits, back from 0 gives (0 - 1 + 5) % 5 = 4. Adding the size keeps
    // the remainder from turning negative.
    hit = hit < 0 ? (step > 0 ? 0 : hits.size() - 1) : (hit + step + hits.size()) % hits.size();
    // Comes before the jump, or the next SetCurrent could scroll the hit out of view.
    SetFollowing(false);
    view->setCurrentIndex(model->index(hits[hit]));
    view->Reveal(hits[hit]);
    ShowCount();
}

void STranscript::ShowCount()
{
    // A field with only blanks counts as no search, so "No hits" isn't shown for it.
    const bool searching = !field->text().trimmed().isEmpty();
    count->setVisible(searching);
    previousButton->setEnabled(!hits.isEmpty());
    nextButton->setEnabled(!hits.isEmpty());
    if (hits.isEmpty())
        count->setText(tr("No hits"));
    else if (hit < 0)
        count->setText(tr("%n hit(s)", nullptr, hits.size()));
    else
        count->setText(tr("%1 of %2").arg(hit + 1).arg(hits.size()));
    count->setAccessibleName(count->text());
}

bool STranscript::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ShiftModifier)) {
            GoToHit(-1);
            // Stops the key here; the field would otherwise emit returnPressed and step forward
            // again.
            return true;
        }
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
            GoToHit(key->key() == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    return WPane::eventFilter(watched, event);
}

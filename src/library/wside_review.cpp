/*
 * Adds the Review, Study and Storage panes to the side panel, with their buttons in the head of
 * the courses list. Opening one stores the pane that was visible in `beforeReview`, hides
 * everything and shows the new pane; its back button uses that pointer to return. ShowDueTotal()
 * keeps the review button in step with the cards due, after an answer and whenever Home() has
 * filled the list.
 */
#include "library/wside.h"

#include "base/wallclock.h"
#include "library/scourse.h"
#include "library/scourses.h"
#include "library/snotes.h"
#include "library/sreview.h"
#include "library/sstorage.h"
#include "library/sstudy.h"
#include "downloads/sdownloads.h"
#include "review/reviewcards.h"
#include "widgets/bbutton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// Icon and button sides of the head buttons, in pixels.
static constexpr int kIconSize = 18;
static constexpr int kButtonSize = 30;

void WSide::InitReview()
{
    reviewButton = new BButton("review", tr("Review"), kIconSize, kButtonSize);
    studyButton = new BButton("study", tr("Study"), kIconSize, kButtonSize);
    storageButton = new BButton("folder", tr("Storage"), kIconSize, kButtonSize);
    for (BButton *button : {reviewButton, studyButton, storageButton}) {
        button->setFocusPolicy(Qt::TabFocus);
        // Each button goes in right before the download button, which moves one place on. With
        // download at index 3, review takes 3, study 4 and storage 5, so they stand in the order
        // of the loop.
        courses->titleLayout->insertWidget(courses->titleLayout->indexOf(courses->download), button);
    }
    // The lambda drops the `checked` flag that clicked carries. Connected directly, that flag
    // would arrive as `fill`, and a false would show the pane without reading the cards.
    connect(reviewButton, &QPushButton::clicked, this, [this] { ShowReview(); });
    connect(studyButton, &QPushButton::clicked, this, &WSide::ShowStudy);
    connect(storageButton, &QPushButton::clicked, this, [this] { ShowStorage(); });
    review = new SReview;
    study = new SStudy;
    storage = new SStorage;
    storage->withoutDownloads = [this](const std::function<void()> &change) { downloads->WithoutFiles(change); };
    for (WPane *pane : {static_cast<WPane *>(review), static_cast<WPane *>(study), static_cast<WPane *>(storage)}) {
        layout->addWidget(pane);
        connect(pane->back, &QPushButton::clicked, this, [this, pane] {
            pane->hide();
            // The course view and the notes come back as they were left. Any other value, null
            // included, leads to Home(), which rebuilds the courses list.
            if (beforeReview == course || beforeReview == notes) {
                beforeReview->show();
            } else {
                Home();
            }
        });
    }
    connect(review, &SReview::PlayClicked, this, &WSide::CardPlayClicked);
    connect(review, &SReview::Answered, this, &WSide::ShowDueTotal);
}

// The pane on show, when it is one the Review and Study panes return to.
static QWidget *Shown(std::initializer_list<QWidget *> panes)
{
    for (QWidget *pane : panes)
        if (pane && pane->isVisible())
            return pane;
    // Null when none is visible, as when going from Review straight to Study; the callers then
    // keep the earlier `beforeReview`.
    return nullptr;
}

void WSide::ShowReview(bool fill)
{
    // Must come before HidePanes(), after which no pane is visible and the way back could not be
    // found.
    if (QWidget *shown = Shown({courses, course, notes}))
        beforeReview = shown;
    HidePanes();
    if (fill)
        review->Fill();
    review->show();
}

void WSide::ShowStudy()
{
    if (QWidget *shown = Shown({courses, course, notes}))
        beforeReview = shown;
    HidePanes();
    study->Fill();
    study->show();
}

void WSide::ShowStorage(const QByteArray &lid, const QByteArray &cid)
{
    if (QWidget *shown = Shown({courses, course, notes}))
        beforeReview = shown;
    HidePanes();
    storage->Fill();
    storage->show();
    // Selecting comes after Fill(), as it works on the rows just read.
    if (!lid.isEmpty())
        storage->Select(lid, cid);
}

// False before Init(), when there is no Review pane to take the key.
bool WSide::ReviewKey(int key) { return review && review->Key(key); }

void WSide::CardUnplayable(const QString &why)
{
    if (review)
        review->Unplayable(why);
}

void WSide::ShowDueTotal()
{
    // Without the button, before Init(), there is nothing to update.
    if (!reviewButton)
        return;
    int due = 0;
    // Adds up the courses: 3 cards due in one and 4 in another give a tip for 7, while a total of
    // 0 gives the plain label and icon.
    for (int count : ReviewCards::DueByCourse(WallClock::Now().date()))
        due += count;
    const QString tip = due ? tr("Review: %n card(s) due today", nullptr, due) : tr("Review");
    reviewButton->setToolTip(tip);
    reviewButton->setAccessibleName(tip);
    reviewButton->SetIcon(due ? "review_due" : "review");
}

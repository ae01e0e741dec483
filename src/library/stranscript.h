#pragma once

#include "panes/wpane.h"

#include "captions/transcriptsearch.h"

class BButton;
class QLabel;
class QLineEdit;
class TranscriptModel;
class TranscriptView;

// The transcript pane: the playing item's cues with their times and speakers, the current line
// marked and kept in view. Following stops while the pointer is over the list and once the
// learner scrolls or moves along it; "Follow" returns to the current line. A click or Enter on a
// line plays from it. The search field counts the lines that hold what was typed, and Enter,
// Shift+Enter or the arrows beside it go to the next or previous one.
class STranscript : public WPane
{
    Q_OBJECT

public:
    explicit STranscript(QWidget *parent = nullptr);

    // The playing item's track; `note` says why there is none (empty while there is one).
    void SetTrack(const CaptionTrack &track, const QString &note);
    // The line the media clock is in.
    void SetCurrent(int cue);
    bool Following() const { return following && !hovered; }
    // The search's hits, and the one gone to last (-1: none).
    const QVector<int> &Hits() const { return hits; }
    int Hit() const { return hit; }
    TranscriptView *View() const { return view; }
    QLineEdit *Field() const { return field; }

signals:
    // Play from the start of a cue.
    void CueChosen(int cue);

protected:
    // Shift+Enter and the arrows in the search field go through the hits.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Search(const QString &text);
    void GoToHit(int step);
    void SetFollowing(bool on);
    void ShowCount();

    TranscriptModel *model;
    TranscriptView *view;
    QLineEdit *field;
    QLabel *count;
    BButton *previousButton;
    BButton *nextButton;
    BButton *followButton;
    QLabel *empty;
    TranscriptSearch search;
    QVector<int> hits;
    int hit = -1;
    bool following = true;
    bool hovered = false;
};

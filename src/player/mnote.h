#pragma once

#include <QFrame>

class QCheckBox;
class QLabel;
class QLineEdit;

// The note editor over the player area, just above the foot bar: the moment of the note, a
// line for its text and the "Review" check that makes the note a review card (checked as soon as
// text is typed, unless the learner set it). Enter keeps the text, Escape keeps the mark without
// it; either way, or when the editor is closed by anything else, Kept tells what to store.
class MNote : public QFrame
{
    Q_OBJECT
public:
    explicit MNote(QWidget *parent = nullptr);

    // Opens an empty editor for a note at `seconds`, with the keyboard focus in it.
    void Open(int seconds);
    // Closes an open editor, keeping what was typed so far.
    void Close();
    bool IsOpen() const;
    // Places the editor centred above a foot bar whose top edge is at `bottom`.
    void Place(int areaWidth, int bottom);

signals:
    void Kept(const QString &text, bool review);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Keys the line leaves alone (up, down, page keys) stop here instead of reaching the window.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Keep(const QString &text, bool bare = false);

    QLabel *moment;
    QLineEdit *field;
    QCheckBox *review;
    bool reviewSet = false; // the learner set the check themselves
};

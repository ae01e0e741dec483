#pragma once

#include "panes/wpane.h"

#include "base/notes.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QTimer>

class QVBoxLayout;

// The notes pane: the open course's notes by item and moment. Items are headed by their number
// and title; a note whose item has left the course stays, under the title it had, marked as
// removed. Rows are built as they come in sight, so a course of thousands of notes opens the
// pane as fast as one of a few.
class SNotes : public WPane
{
    Q_OBJECT
public:
    explicit SNotes(QWidget *parent = nullptr);

    // Rebuilds the list of a course's notes; `present` holds the ids of the items in the course.
    void Fill(const QByteArray &lid, const QByteArray &cid, const QSet<QByteArray> &present);

signals:
    void PlayClicked(const QByteArray &item, int seconds);
    // A note was edited or deleted.
    void Changed();

private:
    // Builds the rows down to a little below the view.
    void Grow();
    void Build(const Note &note, const Note *previous);

    QByteArray lid;
    QByteArray cid;
    QSet<QByteArray> present;
    QList<Note> notes;
    int built = 0; // rows of `notes` built, from the first
    QVBoxLayout *column = nullptr;
    QTimer growTimer;
};

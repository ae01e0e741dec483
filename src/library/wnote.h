#pragma once

#include "base/notes.h"

#include <QFrame>

class BButton;
class QLabel;
class QLineEdit;

// One note in the notes pane: its moment, its text on one line (the whole text in the tool tip),
// and buttons to edit and delete it. A click elsewhere on the row asks to play from the moment.
class WNote : public QFrame
{
    Q_OBJECT
public:
    // `present` says whether the note's item is still in the course: a note whose item is gone
    // can be read, edited and deleted, not played.
    WNote(const Note &note, bool present, QWidget *parent = nullptr);

    // Opens the line editor over the text; Enter stores it, Escape leaves the note as it was.
    void Edit();
    // Deletes the note from the database.
    void Delete();

    Note note;
    bool present;

signals:
    void PlayClicked(const QByteArray &item, int seconds);
    // The note was edited or deleted in the database.
    void Changed();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Show(const QString &text);
    void Store();

    QLabel *textLabel;
    QLineEdit *field;
    BButton *editButton;
    BButton *deleteButton;
};

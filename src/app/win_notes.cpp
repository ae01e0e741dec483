/*
 * Takes, stores and shows notes on the playing item. AddNote freezes the moment in pendingNote and
 * opens the editor, KeepNote writes that same note with its text, and PlayNote goes back to a
 * note's second.
 */
#include "app/win.h"

#include "app/captioning.h"

#include "app/reviewsession.h"

#include "base/notesmarkdown.h"
#include "ui/wdialog.h"
#include "engine/decoder.h"
#include "library/wmedia.h"
#include "library/wside.h"
#include "player/wmain.h"
#include "playback/playback.h"

void Win::AddNote()
{
    if (!media || !decoder->Opened() || decoder->Stopping() || main->EditingNote())
        return;
    const int position = playback->Position();
    // Filled before the editor opens, so the note keeps the second and caption of the key press
    // even if playback moves on while the user types.
    pendingNote = Note();
    pendingNote.item = media->id;
    pendingNote.number = media->number;
    pendingNote.title = media->title;
    pendingNote.seconds = position;
    pendingNote.caption = captioning->ShowingText();
    main->EditNote(position);
}

void Win::KeepNote(const QString &text, bool review)
{
    if (pendingNote.item.isEmpty())
        return;
    pendingNote.text = text;
    QString error;
    // An id of 0 means the note was not stored; error then holds the reason for the dialog.
    const qint64 id = Notes::Add(open.Lid(), open.Cid(), pendingNote, &error);
    if (id)
        reviews->NoteKept(id, review);
    else
        (new WDialog(this))
            ->Button(tr("OK"), nullptr)
            ->Message(tr("Note Not Stored: %1").arg(error.toHtmlEscaped()), true);
    ShowTicks();
    side->RefreshNotes();
}

void Win::ShowTicks()
{
    QList<QPair<int, QString>> ticks;
    const QList<Note> notes = media ? Notes::Course(open.Lid(), open.Cid()) : QList<Note>();
    for (const Note &note : notes)
        if (note.item == media->id)
            ticks.append({note.seconds, NotesMarkdown::Stamp(note.seconds) + "  " + Notes::Excerpt(note.text)});
    main->NoteTicks(ticks);
}

void Win::PlayNote(const QByteArray &item, int seconds)
{
    // Start ignores the item already on screen, so a loaded item is moved by a seek instead.
    if (media && media->id == item) {
        if (decoder->Opened() && !decoder->Stopping())
            playback->Seek(seconds);
        return;
    }
    WMedia *row = side->Media(item);
    if (!row)
        return;
    // Start reads startAt before it returns; the reset keeps the next item from starting here too.
    startAt = seconds;
    Start(row);
    startAt = -1;
}

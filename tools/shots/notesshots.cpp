/*
 * Gives the open course a set of made-up notes and saves what the window shows of them: ticks with
 * a tool tip, the editor, the notes pane and the dialog after an export. Helpers fill the side
 * panel and the notes table, then NotesShots drives the window from state to state, settling
 * before each save. All of them go by the Lid() and Cid() of win.Open(), so its key is set first.
 * The window borrows `item` until the end, where notes and panes are cleared.
 */
#include "notesshots.h"
#include "settle.h"
#include "tooltipshot.h"

#include "app/win.h"
#include "base/notes.h"
#include "ui/wdialog.h"
#include "library/wcourse.h"
#include "library/wmedia.h"
#include "library/wside.h"
#include "player/mnote.h"
#include "player/wfoot.h"
#include "player/wmain.h"

#include <QApplication>
#include <QHelpEvent>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolTip>

static Note Make(const QByteArray &item, int number, const QString &title, int seconds,
                 const QString &text)
{
    Note note;
    note.item = item;
    note.number = number;
    note.title = title;
    note.seconds = seconds;
    note.text = text;
    return note;
}

// The course around the item: a reading before it and another lesson after it.
static void Course(Win &win, WMedia &item)
{
    // Notes are tied to these rows by id: AddNotes files its number 1 under the first row and its
    // number 2 under `item`.
    const QJsonArray data{
        QJsonObject{{"_id", "5f3a9c0e7b21d4486a1c0f91"}, {"type", "vid"}, {"stat", 1},
                    {"name", "Welcome to the course"}, {"time", 95000}, {"cdn", QJsonArray{1, 0}}},
        QJsonObject{{"_id", QString(item.id.toHex())}, {"type", "vid"}, {"stat", 1},
                    {"name", item.title}, {"time", 600000}, {"cdn", QJsonArray{1, 0}}},
    };
    win.side->Course(win.Open()->Lid(), win.Open()->Cid(), item.folder, QJsonObject{{"name", "Drawing for beginners"}}, data, QJsonObject());
}

// Five notes, one for each case: short, long, without text, holding markup, and one whose id
// (twelve 'r' bytes) matches no row of the course.
static void AddNotes(Win &win, WMedia &item)
{
    const QByteArray first = QByteArray::fromHex("5f3a9c0e7b21d4486a1c0f91");
    const QString long_ = "The three primaries mix into every other colour; " + QString(40, QChar('.')) +
                          " keep the palette small while the shapes are still being found, and add "
                          "a colour only when the drawing asks for it.";
    Notes::Add(win.Open()->Lid(), win.Open()->Cid(), Make(first, 1, "Welcome to the course", 42, "Where the exercises are"));
    Notes::Add(win.Open()->Lid(), win.Open()->Cid(), Make(item.id, 2, item.title, 60, long_));
    Notes::Add(win.Open()->Lid(), win.Open()->Cid(), Make(item.id, 2, item.title, 150, ""));
    Notes::Add(win.Open()->Lid(), win.Open()->Cid(), Make(item.id, 2, item.title, 320, "<b>not bold</b> **as typed**"));
    Notes::Add(win.Open()->Lid(), win.Open()->Cid(), Make(QByteArray(12, 'r'), 4, "An interview taken out of the course", 75,
                                      "Ask about the brushes"));
}

void NotesShots(Win &win, WMedia &item, const QString &prefix,
                const std::function<void(const QString &, QWidget *)> &save)
{
    win.Open()->SetKey(QByteArray::fromHex("0a0b0c0d0e0f101112131415"), QByteArray::fromHex("a0b0c0d0e0f0010203040506"));
    Course(win, item);
    AddNotes(win, item);
    win.media = &item;
    win.ShowTicks();
    win.main->Controls(true);
    WSlider *seek = win.main->foot->seek;
    // Second 60, where the long note sits, turned into a pixel: on a slider 1000 wide with a
    // maximum of 600 that is x = 100.
    const QPoint at(int(60.0 * seek->width() / seek->maximum()), seek->height() / 2);
    QHelpEvent hover(QEvent::ToolTip, at, seek->mapToGlobal(at));
    QApplication::sendEvent(seek, &hover);
    Settle();
    // A tool tip is a top-level window of its own, so a grab of `win` alone would miss it. The
    // combined picture is owned here.
    std::unique_ptr<QLabel> picture(WithToolTip(win));
    save(prefix + "notes-ticks-tip", picture.get());
    QToolTip::hideText();

    // The editor as `b` opens it, at the moment on screen.
    win.pendingNote = Make(item.id, 2, item.title, 205, QString());
    win.main->EditNote(205);
    QLineEdit *field = win.main->note->findChild<QLineEdit *>();
    field->setText("Mix the green from the two primaries");
    Settle();
    save(prefix + "notes-editor", &win);
    // Kept as Enter keeps it (a key sent here would reach the window's keys first, the window
    // not being active).
    win.main->note->Close();

    win.side->ShowNotes();
    Settle();
    save(prefix + "notes-pane", &win);

    // The confirmation after "Export Notes", with the path and "Open Folder".
    QTemporaryDir documents;
    WCourse course(win.Open()->Lid(), win.Open()->Cid(), documents.path(), R"({"name":"Colour and light"})", win.side);
    course.ExportNotes(documents.filePath("Colour and light.md"));
    Settle();
    // topLevelWidgets() returns a list by value, so deleting a dialog does not disturb the
    // iteration.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<WDialog *>(widget); dialog && dialog->isVisible()) {
            save(prefix + "notes-exported", dialog);
            delete dialog;
        }

    // This empties the table directly, for every course, so the ticks are taken off the slider by
    // hand.
    QSqlQuery().exec("DELETE FROM notes");
    win.main->NoteTicks({});
    win.media = nullptr;
    win.side->HidePanes();
    win.side->Home();
    Settle();
}

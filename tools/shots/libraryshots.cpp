/*
 * Fills the courses table with invented courses and walks the window through the library's views,
 * saving a picture of each: the list and its search, menus, storage, the course view, the offline
 * notice and the dialogs for adding a course. Most steps work on what an earlier one left behind,
 * the table's rows or the course view's contents, so their order matters. Dialogs are found among
 * the application's top-level windows, saved and deleted, and one that does not appear adds to the
 * failure count instead of ending the run.
 */
#include "libraryshots.h"
#include "settle.h"

#include "shots.h"

#include "base/globals.h"
#include "base/hosts.h"
#include "ui/wdialog.h"
#include "base/watched.h"
#include "app/win.h"
#include "library/scourse.h"
#include "library/scourses.h"
#include "library/waddcourse.h"
#include "library/wcourse.h"
#include "library/wseghead.h"
#include "player/wmain.h"
#include "library/wmedia.h"
#include "library/wsegment.h"
#include "widgets/bbutton.h"
#include "library/wside.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSqlQuery>
#include <QKeyEvent>
#include <QTextStream>

// A loopback port that nothing listens on: the course service is unreachable there.
static const char *const kDeadOrigin = "http://127.0.0.1:9";

// Pads n to 24 hex digits, 12 bytes once decoded: Id(26) ends in "1a" after 22 zeros.
static QString Id(int n) { return QString("%1").arg(n, 24, 16, QChar('0')); }

static QJsonObject Item(const QString &type, int n, const QString &name, int time,
                        const QString &desc = QString())
{
    QJsonObject entry{{"type", type}, {"_id", Id(n)}, {"name", name}, {"stat", 1}, {"time", time},
                      {"desc", desc}, {"cdn", QJsonArray{1}}, {"size", QJsonArray{4000000, 0}}};
    // Only an exam carries settings; its mark and `preq` go in here.
    if (type == "exm")
        entry.insert("exam", QJsonObject{{"time", 20}, {"preq", 1}, {"mark", 60}});
    return entry;
}

static QJsonArray Document()
{
    // Items belong to the segment entry before them. CourseView() refers to items by the numbers
    // given here, so its watched ranges must change along with them.
    return QJsonArray{
        QJsonObject{{"type", "seg"}, {"name", "Getting started"}, {"stat", 1},
                    {"desc", "What you need and how the course is laid out."}},
        Item("vid", 1, "Welcome to the course", 185000),
        Item("txt", 2, "Installing the tools", 6, "Step by step, with <a href='https://example.org'>links</a> to every download."),
        Item("dls", 3, "Exercise files", 0),
        QJsonObject{{"type", "seg"}, {"name", "Shapes and colours"}, {"stat", 1}},
        Item("vid", 4, "Lesson 3: Shapes and colours", 3725000,
             "Circles, polygons and gradients. We build the poster from lesson 2 again, this time "
             "with a palette of our own."),
        Item("aud", 5, "Interview with the illustrator", 1500000),
        Item("exm", 6, "Check your knowledge", 0),
        QJsonObject{{"type", "seg"}, {"name", "Type and layout"}, {"stat", 1}},
        Item("vid", 7, "Choosing a typeface", 620000),
    };
}

static void AddCourse(int n, const QString &name, const QString &desc, qint64 last)
{
    QSqlQuery query;
    query.prepare("REPLACE INTO courses (lid, cid, info, data, path, last) VALUES (?, ?, ?, ?, ?, ?)");
    query.addBindValue(QByteArray::fromHex(Id(n).toLatin1()));
    // The second key is the first plus 50, so course 1 is Id(1) with Id(51), the pair
    // KnownCourse() types in. REPLACE lets a row with the same key be written again without an
    // error.
    query.addBindValue(QByteArray::fromHex(Id(n + 50).toLatin1()));
    query.addBindValue(QJsonDocument(QJsonObject{{"name", name}, {"desc", desc}}).toJson(QJsonDocument::Compact));
    query.addBindValue(QJsonDocument(Document()).toJson(QJsonDocument::Compact));
    query.addBindValue(QDir::temp().filePath("kaverlon-shots-" + Id(n)));
    query.addBindValue(last);
    query.exec();
}

LibraryShots::LibraryShots(Shots &shots) : shots(shots) {}

void LibraryShots::Run()
{
    // Library() has to come before the list is shown, and CourseView() before MediaMenu() and
    // BatchDialog(), which take their row from the course view it fills. KnownCourse() needs
    // course 1 still in the table.
    shots.win->Idle();
    Library();
    CoursesList("courses-list");
    SearchBusy();
    CourseMenu();
    StoragePane("storage");
    CourseView("course-view");
    MediaMenu();
    BatchDialog("download-segment-ask");
    Offline();
    LinkDialog("add-course-from-link", "kaverlon:" + Id(90) + "-" + Id(91));
    LinkDialog("add-course-malformed", "kaverlon:" + Id(90));
    KnownCourse("add-course-known");
    UnknownKey("add-course-unknown");
}

void LibraryShots::Library()
{
    // Every stored course is deleted, so this must run on a database whose courses can be lost.
    QSqlQuery("DELETE FROM courses").exec();
    AddCourse(1, "Illustration for beginners", "Shapes, colours and type, from the first line to a finished poster.", 300);
    AddCourse(2, "Algebra basics", "Numbers, equations and <b>graphs</b> for the first year.", 200);
    AddCourse(3, "Photography: light and composition in everyday places", "Twelve walks with a camera.", 100);
    AddCourse(4, "", "", 50); // never described by the service: goes by its key
}

void LibraryShots::CoursesList(const QString &name)
{
    shots.win->side->Home();
    Settle();
    shots.Save(name, shots.win.get());
    // The focus frame on the first course, clear of its title's first letters.
    for (WCourse *first : shots.win->side->courses->findChildren<WCourse *>()) {
        // Hidden rows are passed over, since a focus frame on one would not show in the picture.
        if (!first->isVisible())
            continue;
        FocusAsByTab(first);
        shots.Save(name + "-focus", shots.win.get());
        // Focus moves to the player so that the frame does not appear in later pictures.
        shots.win->main->setFocus(Qt::OtherFocusReason);
        break;
    }
}

void LibraryShots::SearchBusy()
{
    SCourses *list = shots.win->side->courses;
    list->searchButton->click();
    list->field->setText("alg");
    // setText() does not emit textEdited, which Qt keeps for typing, so the signal is sent by hand
    // to start the search.
    emit list->field->textEdited("alg");
    Settle();
    shots.Save("courses-search-busy", shots.win.get());
    list->closeButton->click();
}

void LibraryShots::SaveMenu(const QString &name, QMenu *menu, QWidget *over)
{
    // popup() returns at once, where exec() would wait for a choice and block the run. The menu
    // opens a third of the way across the row and halfway down.
    menu->popup(over->mapToGlobal(QPoint(over->width() / 3, over->height() / 2)));
    Settle();
    // The display is shared: the window and its menu are drawn together rather than taken
    // from the screen, where other windows may lie over them.
    QPixmap picture = shots.win->grab();
    QPainter painter(&picture);
    // The menu's position is on the screen, so it is mapped into the window to land in the right
    // place on the picture.
    painter.drawPixmap(shots.win->mapFromGlobal(menu->pos()), menu->grab());
    painter.end();
    // The number is padded to two digits: after picture 6, "course-menu" becomes
    // 07-course-menu.png. It is used up even when saving fails.
    const QString file = shots.out.filePath(QString("%1-%2.png").arg(++shots.number, 2, 10, QChar('0')).arg(name));
    if (picture.save(file))
        QTextStream(stdout) << file << "\n";
    else
        ++shots.failures;
    menu->close();
    // The menu made by the caller is owned here and must not be used after the call.
    delete menu;
}

void LibraryShots::CourseMenu()
{
    WCourse *row = shots.win->side->courses->content->findChild<WCourse *>();
    SaveMenu("course-menu", row->MakeMenu(), row);
}

void LibraryShots::CourseView(const QString &name)
{
    // What the learner has done so far: the welcome watched, the tools page read, the long
    // lesson a third in, the interview begun; the last part waits behind the exam.
    Watched::Add(QByteArray::fromHex(Id(1).toLatin1()), {0, 185});
    Watched::Open(QByteArray::fromHex(Id(2).toLatin1()));
    // The two ranges are in seconds and add up to 900 + 350 = 1250, a third of the lesson's 3725.
    // The item's own time is in thousandths, 3725000.
    Watched::Add(QByteArray::fromHex(Id(4).toLatin1()), {0, 900});
    Watched::Add(QByteArray::fromHex(Id(4).toLatin1()), {1800, 2150});
    Watched::Add(QByteArray::fromHex(Id(5).toLatin1()), {0, 200});
    WSide *side = shots.win->side;
    side->HidePanes();
    // The ids come from what the window has open, so something must be open when this is called.
    side->course->Course(shots.win->Open()->Lid(), shots.win->Open()->Cid(), QDir::temp(), QJsonObject{{"name", "Illustration for beginners"}}, Document(),
                         QJsonObject{{"exams", QJsonArray{}}});
    // Segments are opened so that their rows are visible in the picture and can take the focus
    // below.
    for (WSegment *segment : side->course->content->findChildren<WSegment *>())
        segment->SetExpanded(true);
    side->course->Continue(QByteArray::fromHex(Id(4).toLatin1()));
    for (WContent *row : side->course->content->findChildren<WContent *>())
        if (row->number == 4)
            row->Mark(true);
    Settle();
    shots.Save(name, shots.win.get());
    // The focus frame on a segment's heading, then on an item row.
    if (WSegHead *head = side->course->content->findChild<WSegHead *>()) {
        FocusAsByTab(head);
        shots.Save(name + "-focus-heading", shots.win.get());
    }
    for (WContent *row : side->course->content->findChildren<WContent *>())
        if (row->number == 2) {
            FocusAsByTab(row);
            shots.Save(name + "-focus-row", shots.win.get());
        }
    shots.win->main->setFocus(Qt::OtherFocusReason);
}

void LibraryShots::MediaMenu()
{
    WMedia *row = shots.win->side->course->content->findChild<WMedia *>();
    SaveMenu("media-menu", row->MakeMenu(), row);
}

void LibraryShots::StoragePane(const QString &name)
{
    shots.win->side->ShowStorage();
    Settle();
    shots.Save(name, shots.win.get());
    // From a course's menu: that course selected and expanded.
    shots.win->side->Home();
    Settle();
    const QList<WCourse *> rows = shots.win->side->courses->findChildren<WCourse *>();
    // An empty list skips the second picture without counting a failure.
    if (!rows.isEmpty()) {
        rows.last()->StoragePane();
        Settle();
        shots.Save(name + "-course", shots.win.get());
    }
    shots.win->side->Home();
    Settle();
}

void LibraryShots::BatchDialog(const QString &name)
{
    WMedia *row = shots.win->side->course->content->findChild<WMedia *>();
    // The dialog has to be up when AskDownload() returns, because it is looked for only
    // afterwards.
    shots.win->side->course->AskDownload(row, false);
    SaveShownDialog(name);
}

void LibraryShots::Offline()
{
    const QString origin = Hosts::apiOrigin;
    Hosts::apiOrigin = kDeadOrigin;
    BuildApi();
    // The list is shown first because the wait below ends as soon as the course view is visible.
    shots.win->side->Home();
    WCourse *row = shots.win->side->courses->content->findChild<WCourse *>();
    shots.win->Course(row->lid, row->cid);
    QElapsedTimer clock;
    clock.start();
    // Opening goes on through the event loop. After ten seconds the picture is taken whatever is
    // showing.
    while (!shots.win->side->course->isVisible() && clock.elapsed() < 10000)
        Settle(50);
    Settle();
    shots.Save("course-offline-notice", shots.win.get());
    shots.win->CloseCourse();
    // The working origin is restored and the addresses rebuilt, or every later step would still
    // call the dead port.
    Hosts::apiOrigin = origin;
    BuildApi();
}

void LibraryShots::RightToLeft()
{
    // The table is replaced, with one English course left among the Farsi ones to show both
    // directions in one list. The course view still gets the English Document(), and course 1
    // keeps its key for KnownCourse().
    QSqlQuery("DELETE FROM courses").exec();
    AddCourse(1, "تصویرسازی برای تازه‌کارها", "شکل‌ها، رنگ‌ها و حروف، از نخستین خط تا پوستر کامل.", 300);
    AddCourse(2, "Algebra basics", "Numbers, equations and graphs.", 200);
    AddCourse(3, "عکاسی: نور و ترکیب‌بندی در مکان‌های روزمره", "دوازده گردش با دوربین.", 100);
    CoursesList("rtl-farsi-courses-list");
    StoragePane("rtl-farsi-storage");
    CourseView("rtl-farsi-course-view");
    BatchDialog("rtl-farsi-download-segment-ask");
    LinkDialog("rtl-farsi-add-course-from-link", "kaverlon:" + Id(90) + "-" + Id(91));
    LinkDialog("rtl-farsi-add-course-malformed", "kaverlon:" + Id(90));
    KnownCourse("rtl-farsi-add-course-known");
    UnknownKey("rtl-farsi-add-course-unknown");
}

void LibraryShots::LinkDialog(const QString &name, const QString &link)
{
    shots.win->Link(link);
    Settle();
    // The dialog is a window of its own whose parent is the player window, so the player window
    // finds it among its children too: only the dialog's own window is taken and closed.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget != shots.win.get() && widget->isVisible() && widget->findChild<WAddCourse *>()) {
            shots.Save(name, widget);
            // The return must follow the delete: the list being walked may still hold pointers to
            // windows that went with the dialog.
            delete widget;
            return;
        }
    ++shots.failures;
}

// What the dialog says when the course service does not know the key.
void LibraryShots::UnknownKey(const QString &name)
{
    shots.win->side->AddCourse(Id(95) + "-" + Id(96));
    Settle();
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *form = widget->findChild<WAddCourse *>(); form && widget != shots.win.get() && widget->isVisible()) {
            // No answer from the service is awaited: the message is put into the form directly,
            // translated in the dialog's own context so that it follows the interface's language.
            form->Say(QCoreApplication::translate("WAddCourse", "Course Unknown."));
            Settle();
            shots.Save(name, widget);
            delete widget;
            return;
        }
    ++shots.failures;
}

void LibraryShots::KnownCourse(const QString &name)
{
    shots.win->side->AddCourse(Id(1) + "-" + Id(51)); // the first course of the list
    Settle();
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *form = widget->findChild<WAddCourse *>(); form && widget != shots.win.get() && widget->isVisible()) {
            // Return is sent to the key field as if typed. sendEvent() delivers it before
            // returning and does not take ownership, so the event can live on the stack. If no
            // form is found, no message follows and SaveShownDialog() counts the failure.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(form->key, &enter);
        }
    SaveShownDialog(name);
}

// Takes the message dialog that is showing and closes it; a missing one counts as a failure.
void LibraryShots::SaveShownDialog(const QString &name)
{
    // Settling first gives the dialog the caller asked for time to appear. Only the first visible
    // one is taken, so an earlier dialog left open could be saved in its place.
    Settle();
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<WDialog *>(widget); dialog && dialog->isVisible()) {
            shots.Save(name, dialog);
            delete dialog;
            return;
        }
    ++shots.failures;
}

/*
 * Runs the application's real window over a courses table filled afresh for each test, and checks
 * both the widgets and the database rows behind them. The helpers write rows directly with SQL, so
 * a test knows the ids and opening times that the list should show. The rows have to be in place
 * before the window is built, or the test has to call Home() to make the list read the table
 * again. Dialogs and mouse releases are driven from code, and cleanup() removes the window before
 * the next test starts.
 */
#include "appboot.h"
#include "part.h"

#include "base/configs.h"
#include "base/courselibrary.h"
#include "base/coursekey.h"
#include "ui/wdialog.h"
#include "app/win.h"
#include "downloads/sdownloads.h"
#include "downloads/wdownload.h"
#include "library/scourse.h"
#include "library/scourses.h"
#include "library/snotes.h"
#include "library/stranscript.h"
#include "library/sreview.h"
#include "library/sstudy.h"
#include "library/wcourse.h"
#include "library/wmedia.h"
#include "library/sstorage.h"
#include "library/wside.h"
#include "widgets/bbutton.h"
#include "widgets/wload.h"
#include "player/wlogo.h"
#include "player/wmain.h"
#include "settings/ssettings.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
// Pads the number to 24 hex digits, which make a 12-byte id. Bytes(103) ends in 0x67, because the
// number is written in hexadecimal.
QByteArray Bytes(int n) { return QByteArray::fromHex(QString("%1").arg(n, 24, 16, QChar('0')).toLatin1()); }

// Course n gets the ids Bytes(n) and Bytes(n + 100), so tests can rebuild both from the number
// alone. `last` decides the place in the list, the highest first. A failed QVERIFY leaves only
// this helper, but still marks the running test as failed.
void AddRow(int n, const QString &info, qint64 last, const QString &path, const QByteArray &data = "[]")
{
    QSqlQuery query;
    query.prepare("REPLACE INTO courses (lid, cid, info, data, path, last) VALUES (?, ?, ?, ?, ?, ?)");
    query.addBindValue(Bytes(n));
    query.addBindValue(Bytes(n + 100));
    query.addBindValue(info);
    query.addBindValue(data);
    query.addBindValue(path);
    query.addBindValue(last);
    QVERIFY(query.exec());
}

// Gives -1 when the query yields no row, so that a failed statement can't pass for a count of
// zero.
int Count(const QString &sql)
{
    QSqlQuery query(sql);
    return query.next() ? query.value(0).toInt() : -1;
}

QString Info(const QString &name, const QString &desc)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"name", name}, {"desc", desc}}).toJson());
}

// Sends only the release, with no press before it, straight to the widget and synchronously: its
// handlers have run when this returns. The point (2, 2) lies just inside the widget's corner, and
// no button is reported as still held.
void Release(QWidget *widget, Qt::MouseButton button)
{
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), widget->mapToGlobal(QPoint(2, 2)),
                        button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// A dialog left open by a failed check would otherwise still be the active modal widget in the
// next test. topLevelWidgets() returns its own list, so deleting widgets doesn't disturb the
// loop's container.
void CloseDialogs()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<WDialog *>(widget))
            delete widget;
}
}

// The side panel in the real window: panes and their switching, the courses list with its
// search and menu, adding a course by its key.
class TestSidePanel : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;
    std::unique_ptr<Win> win;
    QTemporaryDir storage;

    // Asks for the rows anew at each call. After Home() or a deletion, take the rows again instead
    // of keeping earlier pointers.
    QList<WCourse *> Courses() const
    {
        return Part<SCourses>(win)->content->findChildren<WCourse *>();
    }

private slots:
    // Created once for the whole run, and it outlives each window, since cleanup() drops the
    // window after every test.
    void initTestCase() { boot = std::make_unique<AppBoot>(); }
    void cleanupTestCase() { boot.reset(); }

    // The opening times 300, 200, 100 and 50 put the courses in the order 2, 3, 1, 4, so
    // Courses()[0] is "Drawing" in the tests that add no newer row.
    void init()
    {
        QSqlQuery("DELETE FROM courses").exec();
        QSqlQuery("DELETE FROM downloads").exec();
        AddRow(1, Info("Algebra basics", "numbers"), 100, storage.path());
        AddRow(2, Info("Drawing", "Shapes and <b>ALGorithms</b>"), 300, storage.path());
        AddRow(3, "not json at all", 200, storage.path());
        AddRow(4, Info("A course name much longer than twenty-nine average characters", ""), 50,
               storage.path());
        // Built after the rows are written, because several tests read the list without calling
        // Home() first.
        win = std::make_unique<Win>();
        QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    }

    // Dialogs go while the window still exists, then the window itself, so the next init() starts
    // with neither.
    void cleanup()
    {
        CloseDialogs();
        win.reset();
    }

    // The layout positions are fixed here, so a pane added or moved has to be changed in this test
    // too. After that, each button must show its pane and hide the one before.
    void panesInOrder()
    {
        WSide *side = win->side;
        QCOMPARE(side->layout->count(), 9);
        QCOMPARE(side->layout->itemAt(0)->widget(), side->courses);
        QCOMPARE(side->layout->itemAt(1)->widget(), static_cast<QWidget *>(side->downloads));
        QCOMPARE(side->layout->itemAt(2)->widget(), static_cast<QWidget *>(side->settings));
        QCOMPARE(side->layout->itemAt(3)->widget(), static_cast<QWidget *>(side->course));
        QCOMPARE(side->layout->itemAt(4)->widget(), static_cast<QWidget *>(side->notes));
        QCOMPARE(side->layout->itemAt(5)->widget(), static_cast<QWidget *>(side->transcript));
        QCOMPARE(side->layout->itemAt(6)->widget(), static_cast<QWidget *>(side->review));
        QCOMPARE(side->layout->itemAt(7)->widget(), static_cast<QWidget *>(side->study));
        QCOMPARE(side->layout->itemAt(8)->widget(), static_cast<QWidget *>(side->storage));
        QVERIFY(side->courses->isVisible());
        Part<SCourses>(side)->download->click();
        QVERIFY(side->downloads->isVisible() && side->courses->isHidden());
        QVERIFY(Part<WLogo>(win)->isVisible());
        Part<SDownloads>(side)->back->click();
        QVERIFY(side->courses->isVisible() && side->downloads->isHidden());
        Part<SCourses>(side)->setting->click();
        QVERIFY(side->settings->isVisible() && side->courses->isHidden());
        Part<SSettings>(side)->back->click();
        QVERIFY(side->courses->isVisible() && side->settings->isHidden());
        // Without an open course the course view's back button does nothing.
        Part<SCourse>(side)->back->click();
        QVERIFY(side->courses->isVisible());
    }

    // `name` is the lower-case form used for comparison, while the label keeps the course's own
    // capitals.
    void listNewestFirst()
    {
        const auto rows = Courses();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0]->name, QString("drawing"));
        // Its info is not JSON: it goes by its key.
        QCOMPARE(rows[1]->name, QString("000000000000000000000003-000000000000000000000067"));
        QCOMPARE(rows[2]->name, QString("algebra basics"));
        // The label's text starts with a left-to-right mark (U+200E), which is invisible but
        // counts in a comparison.
        QCOMPARE(rows[0]->nameLabel->text(), QChar(0x200E) + QString("Drawing"));
        // Plain text keeps any markup in a course name from being rendered.
        QCOMPARE(rows[0]->nameLabel->textFormat(), Qt::PlainText);
        // The full name has 61 characters. The label must end in an ellipsis and stay under 40,
        // and the tooltip carries the whole name in lower case.
        const QString elided = rows[3]->nameLabel->text();
        QVERIFY(elided.endsWith(QChar(0x2026)));
        QVERIFY(elided.size() < 40);
        QCOMPARE(rows[3]->nameLabel->toolTip(),
                 QString("a course name much longer than twenty-nine average characters"));
    }

    // The list shows what the library's own table keeps of each course: changes made through the
    // library, and rows that another program added to or removed from the courses table.
    void listFollowsTheLibrary()
    {
        QTemporaryDir moved;
        QVERIFY(CourseLibrary::SetPath(Bytes(1), Bytes(101), moved.path()));
        QJsonObject info;
        QJsonArray data;
        QJsonObject user;
        const QJsonObject answer{{"crs", QJsonObject{{"info", QJsonObject{{"name", "Algebra again"}}}, {"data", QJsonArray()}}}};
        CourseLibrary::Answer(Bytes(1), Bytes(101), QJsonDocument(answer).toJson(), info, data, user);
        // This delete and the row added next go around CourseLibrary, as another program's writes
        // would. The 300 picks out course 2.
        QVERIFY(QSqlQuery("DELETE FROM courses WHERE last = 300").exec());
        AddRow(5, Info("Written elsewhere", ""), 400, storage.path());
        // The list is read again here, which is when the direct changes to the table must show.
        win->side->Home();
        QStringList names;
        for (WCourse *row : Courses())
            names << row->name + " " + row->path;
        // By opening time the order is 5 (400), 3 (200), 1 (100), 4 (50). Course 1 keeps its
        // place, so neither the new path nor the new answer may touch its opening time.
        QCOMPARE(names, QStringList({"written elsewhere " + storage.path(),
                                     "000000000000000000000003-000000000000000000000067 " + storage.path(),
                                     "algebra again " + moved.path(), "a course name much longer than "
                                     "twenty-nine average characters " + storage.path()}));
        QCOMPARE(CourseLibrary::Path(Bytes(1), Bytes(101)), moved.path());
    }

    void searchAfterAPause()
    {
        SCourses *list = win->side->courses;
        // The spy counts the timer's timeouts, so the test can tell when the search starts and
        // that three keystrokes lead to a single one.
        QSignalSpy fired(&list->timer, &QTimer::timeout);
        list->searchButton->click();
        QVERIFY(!list->searchRow->isHidden() && list->titleRow->isHidden());
        QTest::keyClicks(list->field, "Alg");
        // Between typing and searching, the busy sign stands in place of the list.
        QVERIFY(list->scroll->isHidden());
        QVERIFY(!list->busy->isHidden());
        // Together the two waits bound the delay: nothing in the first 1200 ms, then a timeout
        // within the next 1000 ms. Changing the timer's interval beyond those limits breaks this
        // test.
        QVERIFY(!fired.wait(1200)); // no search while typing pauses are short
        QVERIFY(fired.wait(1000));
        QCOMPARE(fired.size(), 1);
        QVERIFY(!list->scroll->isHidden() && list->busy->isHidden());
        const auto rows = Courses();
        // Matching ignores case and covers the description as well as the name: "Drawing" stays
        // only because of its description.
        QVERIFY(!rows[0]->isHidden()); // "ALGorithms" in the description
        QVERIFY(rows[1]->isHidden());
        QVERIFY(!rows[2]->isHidden());
        QVERIFY(rows[3]->isHidden());
        list->closeButton->click();
        // The same row pointers are used again after closing, so a search hides rows and must not
        // delete them.
        for (WCourse *row : rows)
            QVERIFY(!row->isHidden());
        QVERIFY(list->field->text().isEmpty());
        QVERIFY(list->searchRow->isHidden() && !list->titleRow->isHidden());
    }

    // A library of hundreds of courses: the list builds the rows of about a screen, and a search
    // finds a course far down all the same.
    void longLibraryBuildsTheRowsInSight()
    {
        const int courses = 300;
        // Opening times run from 990 down to 691, which puts course 309 last of the 300 but still
        // above the four from init().
        for (int n = 10; n < 10 + courses; ++n)
            AddRow(n, Info(QString("Course %1").arg(n), ""), 1000 - n, storage.path());
        win->side->Home();
        // Fewer than 100 rows may exist for the 304 courses in the table.
        QVERIFY(Courses().size() < courses / 3);
        SCourses *list = win->side->courses;
        // Calls the search directly, without the typing delay. The row for course 309 has to be
        // built now if it wasn't before.
        list->Search("course 309");
        QStringList shown;
        // isVisibleTo(list) asks whether the row would show if the list did, so hidden rows that
        // still exist are left out.
        for (WCourse *row : Courses())
            if (row->isVisibleTo(list))
                shown << row->title;
        QCOMPARE(shown, QStringList{"Course 309"});
        list->Search("");
        QVERIFY(Courses().first()->isVisibleTo(list));
    }

    void menuEntriesAndDisabledRow()
    {
        WCourse *row = Courses()[0];
        // The test owns this menu and never shows it; only its entries are read.
        std::unique_ptr<QMenu> menu(row->MakeMenu());
        QStringList texts;
        for (QAction *action : menu->actions())
            texts << action->text();
        QCOMPARE(texts, QStringList({"Package Support Page", "Download Page", "Storage", "Show Storage Location",
                                     "Change Storage Location", "Export Notes", "Copy Notes",
                                     "Delete Files", "Delete Course"}));
        // Destroyed before the releases below, so that a QMenu found under the row could only come
        // from one of them.
        menu.reset();
        // Disabling the panel disables its rows too. Neither button may then open a menu or a
        // course.
        win->side->setEnabled(false);
        Release(row, Qt::RightButton);
        Release(row, Qt::LeftButton);
        QVERIFY(row->findChildren<QMenu *>().isEmpty());
        QVERIFY(!win->Open()->IsOpen());
        win->side->setEnabled(true);
        // An enabled row opens its menu on a right click.
        QTimer::singleShot(100, [] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
        // The timer is set before this call, so the popup gets closed even if the open menu holds
        // up the release.
        Release(row, Qt::RightButton);
    }

    // Deleting a course removes its table row only: the media file and the queued download must
    // both remain.
    void deleteCourseKeepsFilesAndDownloads()
    {
        QFile media(storage.filePath("000000000000000000000099.qiro"));
        QVERIFY(media.open(QIODevice::WriteOnly));
        media.close();
        QSqlQuery insert;
        insert.prepare("INSERT INTO downloads (lid, cid, mid, low, size, name) VALUES (?, ?, ?, 0, 5, 'x')");
        insert.addBindValue(Bytes(2));
        insert.addBindValue(Bytes(102));
        insert.addBindValue(Bytes(99));
        QVERIFY(insert.exec());
        WCourse *row = Courses()[0];
        // Returns with the dialog still open, so the test can find it as the active modal widget
        // and click its buttons.
        row->AskDeleteCourse();
        // Cancel changes nothing.
        auto *dialog = qobject_cast<WDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QVERIFY(dialog->findChildren<QLabel *>().last()->text().contains("drawing"));
        // Button 0 cancels and button 1, used further down, confirms. The test relies on the order
        // in which the dialog creates them.
        dialog->findChildren<QPushButton *>()[0]->click();
        QCOMPARE(Count("SELECT count(*) FROM courses"), 4);
        row->AskDeleteCourse();
        dialog = qobject_cast<WDialog *>(QApplication::activeModalWidget());
        dialog->findChildren<QPushButton *>()[1]->click();
        // Polls, because the row may leave the list only after the event loop has run.
        QTRY_COMPARE(Courses().size(), 3);
        QCOMPARE(Count("SELECT count(*) FROM courses"), 3);
        QCOMPARE(Count("SELECT count(*) FROM downloads"), 1);
        QVERIFY(media.exists());
    }

    // Only files that the course document names may go: both media files of the id, with and
    // without the L, and the images listed in `img`, `items` and `imgs`. The files mine.mp4 and
    // own.txt are named nowhere and must stay.
    void deleteFilesLeavesForeignFiles()
    {
        QTemporaryDir shared;
        const QString id = "0000000000000000000000aa";
        const QJsonArray data{QJsonObject{{"type", "vid"}, {"_id", id}, {"img", "v.png"},
                                          {"items", QJsonArray{QJsonObject{{"img", "q.png"}}}}},
                              QJsonObject{{"type", "txt"}, {"_id", "../../etc"}, {"imgs", QJsonArray{"../x", "t.png"}}}};
        // 900 is the latest opening time, so after Home() this course is row 0.
        AddRow(9, Info("Shared", ""), 900, shared.path(), QJsonDocument(data).toJson());
        QDir dir(shared.path());
        dir.mkpath("data");
        for (const QString &name : {id + ".qiro", id + "L.qiro", QString("mine.mp4"), QString("data/v.png"),
                                    QString("data/q.png"), QString("data/t.png"), QString("data/own.txt")}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        win->side->Home();
        WCourse *row = Courses()[0];
        QCOMPARE(row->name, QString("shared"));
        row->DeleteFiles();
        QCOMPARE(dir.entryList(QDir::Files), QStringList{"mine.mp4"});
        QCOMPARE(QDir(dir.filePath("data")).entryList(QDir::Files), QStringList{"own.txt"});
        // With the two foreign files gone, a second DeleteFiles() finds nothing that isn't the
        // course's and may remove the folder, `data` included.
        QFile::remove(dir.filePath("data/own.txt"));
        QFile::remove(dir.filePath("mine.mp4"));
        row->DeleteFiles();
        QVERIFY(!dir.exists()); // emptied by the course alone: the folder goes too
        // The four courses from init() and this one are all still listed: deleting files leaves
        // the course itself in the library.
        QCOMPARE(Courses().size(), 5);
    }

    void courseKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // One id is in lower case and the other in upper case, so the valid rows also show that
        // the case of the hex digits doesn't matter.
        const QString lid = "0a0b0c0d0e0f101112131415", cid = "A1A2A3A4A5A6A7A8A9AAABAC";
        QTest::newRow("key") << lid + "-" + cid << true;
        QTest::newRow("key with spaces") << "  " + lid + "-" + cid + "\n" << true;
        QTest::newRow("download link") << "https://www.help.example/" + lid + "/download/#" + cid << true;
        QTest::newRow("support link") << "https://support.example/" + lid + "/" + cid << true;
        QTest::newRow("one id") << lid << false;
        // Exactly two ids are required: a third makes the text invalid instead of being ignored.
        QTest::newRow("three ids") << lid + "-" + cid + "-" + lid << false;
        QTest::newRow("23 digits") << lid.left(23) + "-" + cid << false;
        // A run of 25 digits is refused whole; its first 24 must not be taken as an id.
        QTest::newRow("25 digits") << lid + "0-" + cid << false;
        QTest::newRow("empty") << "" << false;
    }

    void courseKeys()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QByteArray lid, cid;
        QCOMPARE(CourseKey::Parse(text, lid, cid), valid);
        // The ids are compared only for valid text, so nothing is fixed here about their contents
        // after a failure.
        if (valid) {
            QCOMPARE(lid.toHex(), QByteArray("0a0b0c0d0e0f101112131415"));
            QCOMPARE(cid.toHex(), QByteArray("a1a2a3a4a5a6a7a8a9aaabac"));
        }
    }

    void addCourseWritesTheRow()
    {
        QByteArray lid, cid;
        const QString key = "0a0b0c0d0e0f101112131415-a1a2a3a4a5a6a7a8a9aaabac";
        // Add() returns an error text, and an empty string means success.
        QVERIFY(!CourseKey::Add("not a key", "", lid, cid).isEmpty());
        // An ordinary file stands where a folder would be needed, so no folder can be created
        // below it. The count of 4 shows that neither failed call left a row behind.
        QFile blocker(storage.filePath("file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        QVERIFY(!CourseKey::Add(key, blocker.fileName() + "/below", lid, cid).isEmpty());
        QCOMPARE(Count("SELECT count(*) FROM courses"), 4);
        // With an empty path, Add() chooses the folder itself, creates it and names it after the
        // second id in lower-case hex.
        QVERIFY(CourseKey::Add(key, "", lid, cid).isEmpty());
        QSqlQuery query("SELECT info, path, last FROM courses WHERE cid = x'a1a2a3a4a5a6a7a8a9aaabac'");
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QString("{}"));
        QVERIFY(query.value(1).toString().endsWith("/KAVERLON/a1a2a3a4a5a6a7a8a9aaabac"));
        QVERIFY(QDir(query.value(1).toString()).exists());
        // The opening time is in milliseconds since the epoch; a minute's tolerance allows for a
        // slow run.
        QVERIFY(qAbs(query.value(2).toLongLong() - QDateTime::currentMSecsSinceEpoch()) < 60000);
    }

    void queueMediaOnce()
    {
        QJsonObject entry{{"type", "vid"}, {"_id", "0000000000000000000000bb"}, {"name", "Clip"},
                          {"size", QJsonArray{1000, 400}}, {"cdn", QJsonArray{1}}, {"stat", 1}};
        // Opens a course page with one media entry, since the row that queues the download exists
        // only on that page.
        win->side->Course(Bytes(1), Bytes(101), QDir(storage.path()), QJsonObject(), QJsonArray{entry}, QJsonObject());
        WMedia *row = win->side->Media(QByteArray::fromHex("0000000000000000000000bb"));
        QVERIFY(row);
        SDownloads *list = win->side->downloads;
        QVERIFY(!list->empty->isHidden());
        // The argument selects the low variant. An item counts as queued per variant, so repeating
        // `false` adds nothing while `true` adds a second entry with low = 1.
        row->Queue(false);
        QCOMPARE(list->Rows().size(), 1);
        row->Queue(false); // queued already
        QCOMPARE(list->Rows().size(), 1);
        row->Queue(true);
        QCOMPARE(list->Rows().size(), 2);
        QCOMPARE(list->Rows().first()->lid, Bytes(1));
        QCOMPARE(list->Rows().last()->low, 1);
        QVERIFY(list->empty->isHidden());
        // The table must agree with the pane: two entries, with no trace of the repeated request.
        QCOMPARE(Count("SELECT count(*) FROM downloads"), 2);
    }
};

// Runs the private slots in the order they are declared, with init() and cleanup() around each
// test and around each data row of courseKeys, so every row there builds a window too.
QTEST_MAIN(TestSidePanel)
#include "test_side_panel.moc"

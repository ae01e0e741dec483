/*
 * Drives the add-course dialog of a real window with key presses, then compares three places: the
 * dialog's fields and message, the rows of the courses table, and whether the window has a course
 * open. One AppBoot serves the whole run, while init empties the table and builds a new window for
 * each test and cleanup closes the dialogs before that window goes. The storage folder is shared
 * by the tests, so those that look for a new folder use a name of their own. One test starts a
 * Simulator, and it has to put the host back itself.
 */
#include "appboot.h"
#include "dialogs.h"
#include "part.h"

#include "base/coursekey.h"
#include "base/globals.h"
#include "base/hosts.h"
#include "ui/wdialog.h"
#include "app/win.h"
#include "library/waddcourse.h"
#include "library/wcourse.h"
#include "simulator.h"
#include "library/wside.h"
#include "widgets/bbutton.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QtTest>
#include <memory>

namespace {
// Two halves of 24 hex digits with a dash between them at index 24. The tests cut it by position:
// left(24) is the lid, mid(25) the cid, and left(25) the lid with its dash.
const QString kKey = "0a0b0c0d0e0f101112131415-a1a2a3a4a5a6a7a8a9aaabac";

// The whole label has to match, so callers pass the text through the same translation as the
// dialog. The first match wins; without one the result is null.
QPushButton *Button(QWidget *dialog, const QString &text)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// The -1 for a query that yields no row keeps a failed query from passing as an empty table where
// a test expects 0.
int Rows()
{
    QSqlQuery query("SELECT count(*) FROM courses");
    return query.next() ? query.value(0).toInt() : -1;
}
}

// "Add Course" in the real window: Enter adds like the button, what cannot be added is said
// under the key with the typing kept, and a course already in the library is said to be there.
class TestAddCourse : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;
    std::unique_ptr<Win> win;
    QTemporaryDir storage;

    // Takes the same way in as the window itself, through its side part, and returns null when no
    // dialog came up. The dialog is made the active window so that focus and keys go to it.
    WAddCourse *OpenDialog()
    {
        Part<WSide>(win)->AddCourse(QString());
        // The lookup relies on AddCourse returning while its dialog is still open.
        WAddCourse *form = AddCourseDialog();
        if (form)
            QApplication::setActiveWindow(form->window());
        return form;
    }

private slots:
    void initTestCase() { boot = std::make_unique<AppBoot>(); }
    void cleanupTestCase() { boot.reset(); }

    void init()
    {
        // The table is emptied before the window is built, so the new window cannot pick up a row
        // of the test before.
        QSqlQuery("DELETE FROM courses").exec();
        win = std::make_unique<Win>();
        // There is no show() here: the wait succeeds only if the window shows itself.
        QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    }

    void cleanup()
    {
        // A failed check leaves its test at once, so dialogs may still be open here; they go
        // before the window does.
        CloseDialogs();
        win.reset();
    }

    void enterWithAMalformedKeyKeepsTheTextAndSaysWhy_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << "hello there" << int(Qt::Key_Return);
        // The cut at 30 leaves the lid, the dash and 5 of the cid's 24 digits: a key that starts
        // well and is too short.
        QTest::newRow("keypad Enter") << kKey.left(30) << int(Qt::Key_Enter);
    }
    void enterWithAMalformedKeyKeepsTheTextAndSaysWhy()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        WAddCourse *form = OpenDialog();
        QVERIFY(form);
        QVERIFY(!form->message->isVisible());
        QTest::keyClicks(form->key, typed);
        QTest::keyClick(form->key, Qt::Key(key));
        // From here on nothing is waited for: the refusal has to be complete when the key press
        // returns.
        QVERIFY(ShownDialog(form));
        QCOMPARE(form->key->text(), typed);
        QVERIFY(form->message->isVisible());
        QCOMPARE(form->message->text(), QCoreApplication::translate("CourseKey", "Course Key Invalid."));
        QCOMPARE(Rows(), 0);
        QVERIFY(!win->Open()->IsOpen());
        // Typing again takes the message away.
        QTest::keyClick(form->key, Qt::Key_Backspace);
        QVERIFY(!form->message->isVisible());
    }

    void aFolderThatCannotBeMadeIsSaidUnderTheKey()
    {
        // A plain file stands where a parent folder would be needed, so no folder "below" can be
        // made under it, whatever the user's rights.
        QFile blocker(storage.filePath("file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        WAddCourse *form = OpenDialog();
        form->key->setText(kKey);
        form->folder->setText(blocker.fileName() + "/below");
        QTest::keyClick(form->folder, Qt::Key_Return);
        QTRY_VERIFY(form->message->text().contains(blocker.fileName()));
        QVERIFY(ShownDialog(form));
        QCOMPARE(form->folder->text(), blocker.fileName() + "/below");
        QCOMPARE(Rows(), 0);
    }

    void enterWithANewKeyAddsAndOpensTheCourse()
    {
        WAddCourse *form = OpenDialog();
        QTest::keyClicks(form->key, kKey);
        form->folder->setText(storage.filePath("new"));
        QTest::keyClick(form->key, Qt::Key_Return);
        // No service answers: the course is added as typed and its opening tries again.
        QTRY_VERIFY(!AddCourseDialog());
        QVERIFY(!MessageDialog());
        QCOMPARE(Rows(), 1);
        QVERIFY(win->Open()->IsOpen());
        // The open course is identified by the second half of the key, turned from hex into bytes.
        QCOMPARE(win->Open()->Cid().toHex(), QByteArray("a1a2a3a4a5a6a7a8a9aaabac"));
    }

    void aKnownCourseIsSaidToBeThereAndKeptAsItIs()
    {
        QByteArray lid, cid;
        const QString info = R"({"name":"Algebra basics"})";
        // Add returns an empty string on success and fills in lid and cid; cid is compared again
        // at the end of the test.
        QCOMPARE(CourseKey::Add(kKey, storage.path(), lid, cid, info), QString());
        WAddCourse *form = OpenDialog();
        // The key is typed as a link this time: the lid is a path segment and the cid follows the
        // "#". Both must lead to the course stored above.
        QTest::keyClicks(form->key, "https://example.org/" + kKey.left(24) + "/download/#" + kKey.mid(25));
        form->folder->setText(storage.filePath("elsewhere"));
        QTest::keyClick(form->key, Qt::Key_Return);
        QVERIFY(!AddCourseDialog());
        WDialog *known = MessageDialog();
        QVERIFY(known);
        QVERIFY(!win->Open()->IsOpen());
        QStringList texts;
        // The labels may hold rich text, so each is reduced to plain text before the comparison;
        // the joined list is printed if it fails.
        for (QLabel *label : known->findChildren<QLabel *>())
            texts << QTextDocumentFragment::fromHtml(label->text()).toPlainText();
        QVERIFY2(texts.contains(QCoreApplication::translate("WAddCourse", "Course Known.")), qPrintable(texts.join("|")));
        // The row is the one that was there: same folder, same document.
        QSqlQuery row("SELECT info, path FROM courses");
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), info);
        QCOMPARE(row.value(1).toString(), storage.path());
        QVERIFY(!QDir(storage.filePath("elsewhere")).exists());
        Button(known, QCoreApplication::translate("WAddCourse", "Open Course"))->click();
        QVERIFY(win->Open()->IsOpen());
        QCOMPARE(win->Open()->Cid(), cid);
    }

    // The service is asked before anything is stored: a key it serves is added with the course's
    // title; a key it does not know is said plainly, nothing is stored and the dialog stays for
    // the key to be fixed.
    void theServiceIsAskedBeforeTheCourseIsStored()
    {
        QTemporaryDir served;
        QFile file(served.filePath("course.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"lid", kKey.left(24)}, {"cid", kKey.mid(25)}, {"sync", 3},
                                             {"info", QJsonObject{{"name", "Served course"}}},
                                             {"data", QJsonArray()}}).toJson());
        file.close();
        // The origin is shared by the whole process, so it is saved here and put back at the end,
        // each change being followed by BuildApi.
        const QString origin = Hosts::apiOrigin;
        Simulator sim({"--course", served.path()});
        QVERIFY2(sim.start(), qPrintable(sim.error()));
        sim.pointHosts();
        BuildApi();

        WAddCourse *form = OpenDialog();
        // The lid and the dash stay and the cid becomes 24 times "f": well formed, so it passes
        // the check of the form and has to be refused by the service.
        const QString unknown = kKey.left(25) + "ffffffffffffffffffffffff";
        QTest::keyClicks(form->key, unknown);
        form->folder->setText(storage.filePath("unknown"));
        QTest::keyClick(form->key, Qt::Key_Return);
        QTRY_COMPARE(form->message->text(), QCoreApplication::translate("WAddCourse", "Course Unknown."));
        QVERIFY(ShownDialog(form));
        QCOMPARE(Rows(), 0);
        QVERIFY(!QDir(storage.filePath("unknown")).exists());
        QVERIFY(!win->Open()->IsOpen());
        QVERIFY(!form->key->isReadOnly());

        // Fixed in place, the key is added under the title the service gave.
        form->key->selectAll();
        // The selected text is replaced by the typing; without the selection the new key would be
        // added to the old one.
        QTest::keyClicks(form->key, kKey);
        QTest::keyClick(form->key, Qt::Key_Return);
        QTRY_VERIFY(!AddCourseDialog());
        QSqlQuery row("SELECT info FROM courses");
        QVERIFY(row.next());
        QCOMPARE(QJsonDocument::fromJson(row.value(0).toString().toUtf8()).object().value("name").toString(),
                 QString("Served course"));
        // The opening has to end while the simulator is still the host; only then is the origin
        // put back.
        QTRY_VERIFY(win->side->isEnabled());
        Hosts::apiOrigin = origin;
        BuildApi();
    }

    // A course row that no document ever named (left by an older build) shows its key as its
    // name, so that it can be told apart and deleted.
    void aNamelessRowGoesByItsKey()
    {
        QByteArray lid, cid;
        QCOMPARE(CourseKey::Add(kKey, storage.path(), lid, cid), QString());
        // The document "{}" has no name, so the title has to be put together again from the two
        // ids: lid in hex, a dash, cid in hex.
        WCourse row(lid, cid, storage.path(), "{}", Part<WSide>(win));
        QCOMPARE(row.title, kKey);
        QCOMPARE(row.accessibleName(), kKey);
    }

    void theFolderButtonShowsAFolder()
    {
        WAddCourse *form = OpenDialog();
        const QImage shown = form->browse->icon().pixmap(18, 18).toImage();
        const QImage folder = QIcon(":/img/folder.svg").pixmap(18, 18).toImage();
        // Two null images compare equal, so a missing resource would pass the comparison below
        // without this check.
        QVERIFY(!folder.isNull());
        QCOMPARE(shown, folder);
    }
};

QTEST_MAIN(TestAddCourse)
#include "test_add_course.moc"

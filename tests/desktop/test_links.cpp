#include "appboot.h"
#include "dialogs.h"

#include "app/win.h"
#include "base/coursekey.h"
#include "base/wdialog.h"
#include "library/waddcourse.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
const QString kKey = "0123456789abcdef01234567-89abcdef0123456789abcdef";

}

// kaverlon: course links as a start's argument reaches the window: a course in the library
// opens, any other key fills "Add Course", and a malformed one gets the message under the key.
class TestLinks : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;
    std::unique_ptr<Win> win;
    QTemporaryDir storage;

private slots:
    void initTestCase() { boot = std::make_unique<AppBoot>(); }
    void cleanupTestCase() { boot.reset(); }

    void init()
    {
        QSqlQuery("DELETE FROM courses").exec();
        win = std::make_unique<Win>();
        QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    }

    void cleanup()
    {
        CloseDialogs();
        win.reset();
    }

    void aCourseInTheLibraryOpens()
    {
        QByteArray lid, cid;
        QCOMPARE(CourseKey::Add(kKey, storage.path(), lid, cid), QString());
        win->showMinimized();
        win->Link("kaverlon:" + kKey);
        QVERIFY(!win->isMinimized());
        QVERIFY(win->courseOpen);
        QCOMPARE(win->Lid(), lid);
        QCOMPARE(win->Cid(), cid);
        QVERIFY(!AddCourseDialog());
    }

    void otherLinksFillAddCourse_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("filled");
        QTest::addColumn<bool>("malformed");
        QTest::newRow("course not in the library") << "kaverlon:" + kKey << kKey << false;
        QTest::newRow("scheme in capitals, slashes") << "KAVERLON://" + kKey << kKey << false;
        QTest::newRow("not a key") << "kaverlon:hello" << "hello" << true;
        QTest::newRow("empty key") << "kaverlon:" << "" << false;
        QTest::newRow("one identifier short") << "kaverlon:0123456789abcdef01234567" << "0123456789abcdef01234567" << true;
        QTest::newRow("a web address around a key")
            << "kaverlon:https://other.example/" + kKey << "https://other.example/" + kKey << false;
    }

    void otherLinksFillAddCourse()
    {
        QFETCH(QString, link);
        QFETCH(QString, filled);
        QFETCH(bool, malformed);
        win->Link(link);
        WAddCourse *form = AddCourseDialog();
        QVERIFY(form);
        QCOMPARE(form->key->text(), filled);
        QVERIFY(!win->courseOpen);
        // A malformed key is said under the field at once.
        QCOMPARE(form->message->isVisible(), malformed);
        if (malformed)
            QCOMPARE(form->message->text(), QCoreApplication::translate("CourseKey", "Course Key Invalid."));
        QVERIFY(!MessageDialog());
        // Nothing is written until the learner adds the course.
        QSqlQuery rows("SELECT COUNT(*) FROM courses");
        QVERIFY(rows.next());
        QCOMPARE(rows.value(0).toInt(), 0);
    }

    void anArgumentThatIsNoLinkOnlyBringsTheWindowUp()
    {
        win->Link("/home/someone/video.mp4");
        QVERIFY(!AddCourseDialog());
        QVERIFY(!win->courseOpen);
    }
};

QTEST_MAIN(TestLinks)
#include "test_links.moc"

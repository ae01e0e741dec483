#include "appboot.h"
#include "dialogs.h"

#include "app/instance.h"
#include "app/win.h"
#include "base/coursekey.h"
#include "base/courselink.h"
#include "ui/wdialog.h"
#include "library/waddcourse.h"
#include "library/wcourse.h"
#include "library/wmedia.h"
#include "library/wside.h"
#include "testpaths.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
const QString kKey = "0123456789abcdef01234567-89abcdef0123456789abcdef";
const QString kOtherKey = "00112233445566778899aabb-ccddeeff0011223344556677";

// A later start of the built player, with the argument.
int LaterStart(const QString &argument)
{
    QProcess later;
    later.start(QString(KAVERLON_BUILD_DIR) + "/src/kaverlon", {argument});
    // The first answers from its event loop, which waitForFinished would hold: keep it turning.
    const QDeadlineTimer deadline(20000);
    while (later.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(20);
    return later.state() == QProcess::NotRunning ? later.exitCode() : -1;
}

void Click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}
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
        QVERIFY(win->Open()->IsOpen());
        QCOMPARE(win->Open()->Lid(), lid);
        QCOMPARE(win->Open()->Cid(), cid);
        QVERIFY(!AddCourseDialog());
    }

    // A link to a moment of an item (as exported notes carry it) opens the course and plays the
    // item; a link to an item the course no longer has opens the course and says so.
    void aLinkToAMomentPlaysItsItem()
    {
        QByteArray lid, cid;
        QCOMPARE(CourseKey::Add(kKey, storage.path(), lid, cid), QString());
        const QByteArray clip = QByteArray::fromHex("0000000000000000000000c1");
        const QJsonArray data{QJsonObject{{"type", "vid"}, {"_id", QString(clip.toHex())}, {"name", "Clip"}, {"stat", 1},
                                          {"time", 100000}, {"cdn", QJsonArray{1, 1}}, {"size", QJsonArray{1000, 0}}}};
        QSqlQuery query;
        query.prepare("UPDATE courses SET data = ?");
        query.addBindValue(QJsonDocument(data).toJson(QJsonDocument::Compact));
        QVERIFY(query.exec());

        // However many such links come, one dialog says so.
        for (int i = 0; i < 50; ++i)
            win->Link(CourseLink::Make(lid, cid, QByteArray::fromHex("0000000000000000000000c9"), 5));
        QTRY_VERIFY(MessageDialog());
        int shown = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            shown += qobject_cast<WDialog *>(widget) && widget->isVisible() ? 1 : 0;
        QCOMPARE(shown, 1);
        QVERIFY(win->Open()->IsOpen());
        QStringList texts;
        for (QLabel *label : MessageDialog()->findChildren<QLabel *>())
            texts << label->text();
        QVERIFY2(texts.join(' ').contains("no longer has the item"), qPrintable(texts.join(' ')));
        CloseDialogs();

        win->Link(CourseLink::Make(lid, cid, clip, 42));
        QTRY_VERIFY(win->media);
        QCOMPARE(win->media->id, clip);
        QVERIFY(!MessageDialog());

        // Links that come while the course still opens (a link clicked twice): the latest
        // moment plays once it is open, and no earlier one is said to be missing.
        QVERIFY(win->CloseCourse());
        win->Link(CourseLink::Make(lid, cid, clip, 42));
        QVERIFY(win->Open()->IsOpen());
        win->Link(CourseLink::Make(lid, cid, QByteArray::fromHex("0000000000000000000000c9"), 5));
        win->Link(CourseLink::Make(lid, cid, clip, 1));
        QTRY_VERIFY(win->media);
        QCOMPARE(win->media->id, clip);
        QVERIFY(!MessageDialog());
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
        // What the field holds is what it shows: marks that turn or hide text are left out.
        QTest::newRow("right-to-left override before the key") << "kaverlon:\u202E" + kKey << kKey << false;
        QTest::newRow("marks and a joiner inside the key")
            << "kaverlon:" + kKey.left(8) + "\u200F\u2066\u200D" + kKey.mid(8) << kKey << false;
        QTest::newRow("a line break inside the key")
            << "kaverlon:" + kKey.left(30) + "\n\u2028" + kKey.mid(30) << kKey << false;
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
        QVERIFY(!win->Open()->IsOpen());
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

    // An unknown key while a course plays: the course closes, and after Cancel every course of the
    // courses list opens again.
    void anUnknownKeyDuringACourseClosesIt()
    {
        QByteArray lid, cid;
        QCOMPARE(CourseKey::Add(kKey, storage.path(), lid, cid), QString());
        win->Link("kaverlon:" + kKey);
        QVERIFY(win->Open()->IsOpen());
        win->Link("kaverlon:" + kOtherKey);
        QVERIFY(!win->Open()->IsOpen());
        WAddCourse *form = AddCourseDialog();
        QVERIFY(form);
        QCOMPARE(form->key->text(), kOtherKey);
        ShownDialog(form)->findChildren<QPushButton *>().first()->click(); // Cancel
        QTRY_VERIFY(!AddCourseDialog());
        QTRY_VERIFY(!win->side->findChildren<WCourse *>().isEmpty());
        WCourse *row = win->side->findChildren<WCourse *>().first();
        QTRY_VERIFY(row->isVisible());
        Click(row);
        QVERIFY(win->Open()->IsOpen());
        QCOMPARE(win->Open()->Lid(), lid);
    }

    // Links faster than the learner answers: one "Add Course", holding the latest key.
    void aFloodOfLinksShowsOneDialog()
    {
        for (int i = 0; i < 200; ++i)
            win->Link("kaverlon:" + (i % 2 ? kKey : QString("bad%1").arg(i)));
        int shown = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            shown += qobject_cast<WDialog *>(widget) && widget->isVisible() && widget->findChild<WAddCourse *>() ? 1 : 0;
        QCOMPARE(shown, 1);
        QCOMPARE(AddCourseDialog()->key->text(), kKey);
        QVERIFY(!AddCourseDialog()->message->isVisible());
    }

    // A later start's link reaches the window from the event loop, not from inside the socket's
    // handler: opening the course runs no event loop of its own there.
    void aLinkThroughTheSocketOpensTheCourse()
    {
        QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        Instance instance;
        QCOMPARE(instance.Claim(QString()), Instance::First);
        connect(&instance, &Instance::Arrived, win.get(), &Win::Link);
        QVERIFY(instance.Take().isEmpty());
        QByteArray lid, cid;
        QCOMPARE(CourseKey::Add(kKey, storage.path(), lid, cid), QString());
        for (int start = 0; start < 3; ++start) {
            QCOMPARE(LaterStart("kaverlon:" + kKey), 0);
            QTRY_VERIFY(win->Open()->IsOpen());
            QCOMPARE(win->Open()->Lid(), lid);
            QVERIFY(win->CloseCourse());
        }
        QCOMPARE(LaterStart("kaverlon:" + kOtherKey), 0);
        QTRY_VERIFY(AddCourseDialog());
        QCOMPARE(AddCourseDialog()->key->text(), kOtherKey);
    }

    // A click on a course while the window is being built waits until it is built, then opens
    // the course.
    void aClickDuringTheStartWaitsForTheWindow()
    {
        win.reset();
        QByteArray lid, cid;
        QCOMPARE(CourseKey::Add(kKey, storage.path(), lid, cid), QString());
        bool clicked = false;
        QTimer early;
        connect(&early, &QTimer::timeout, this, [&] {
            for (QWidget *top : QApplication::topLevelWidgets())
                for (WCourse *row : top->findChildren<WCourse *>())
                    if (!clicked && row->isVisible()) {
                        clicked = true;
                        Click(row);
                    }
        });
        early.start(0);
        win = std::make_unique<Win>();
        QTRY_VERIFY(clicked);
        early.stop();
        QVERIFY(win->Open()->IsOpen());
        QCOMPARE(win->Open()->Lid(), lid);
    }

    void anArgumentThatIsNoLinkOnlyBringsTheWindowUp()
    {
        win->Link("/home/someone/video.mp4");
        QVERIFY(!AddCourseDialog());
        QVERIFY(!win->Open()->IsOpen());
    }
};

QTEST_MAIN(TestLinks)
#include "test_links.moc"

#include "appboot.h"
#include "part.h"

#include "app/win.h"
#include "library/scourse.h"
#include "library/wexam.h"
#include "library/wseghead.h"
#include "library/wsegment.h"
#include "library/wside.h"
#include "library/wtext.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Segments of the course and items in each.
static constexpr int kSegments = 1000;
static constexpr int kPerSegment = 10;
// The prerequisite exam stands first in this segment and holds back every later item.
static constexpr int kExamSegment = 500;

static QString Id(int n) { return QString("%1").arg(n, 24, 16, QChar('0')); }

static QJsonArray Course()
{
    QJsonArray data;
    for (int s = 1; s <= kSegments; ++s) {
        data.append(QJsonObject{{"type", "seg"}, {"_id", Id(0x100000 + s)}, {"name", QString("Part %1").arg(s)}, {"stat", 1}});
        for (int i = 1; i <= kPerSegment; ++i) {
            const int n = (s - 1) * kPerSegment + i;
            if (s == kExamSegment && i == 1)
                data.append(QJsonObject{{"type", "exm"}, {"_id", Id(n)}, {"name", "Midterm"}, {"stat", 1},
                                        {"exam", QJsonObject{{"preq", 1}, {"mark", 50}}}});
            else if (s == kSegments && i == kPerSegment - 1)
                data.append(QJsonObject{{"type", "txt"}, {"_id", Id(n)}, {"name", "Closing words"}, {"stat", 1}});
            else
                data.append(QJsonObject{{"type", "txt"}, {"_id", Id(n)}, {"name", QString("Reading %1").arg(n)}, {"stat", 1}});
        }
    }
    return data;
}

// A course of ten thousand items in the real window: the view has widgets only for what the
// learner can see, and still finds, opens, searches and starts an item of its last segment.
class TestCourseLarge : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;
    std::unique_ptr<Win> win;
    QTemporaryDir folder;

private slots:
    void initTestCase()
    {
        boot = std::make_unique<AppBoot>();
        win = std::make_unique<Win>();
        win->resize(1100, 700);
        win->show();
        QVERIFY(QTest::qWaitForWindowExposed(win.get()));
        // The keys go to this window whatever else the display shows.
        QApplication::setActiveWindow(win.get());
    }

    void cleanupTestCase()
    {
        win.reset();
        boot.reset();
    }

    void lastSegmentFoundExpandedSearchedAndStarted()
    {
        win->side->Course(win->Open()->Lid(), win->Open()->Cid(), QDir(folder.path()), QJsonObject{{"name", "Large"}}, Course(), QJsonObject());
        win->Open()->Begin(win->Open()->Lid(), win->Open()->Cid());
        auto *view = Part<SCourse>(win);
        QCOMPARE(view->Count(), kSegments * kPerSegment);
        // Opening builds the headings of about a screen and no row of a closed segment.
        QVERIFY(view->content->findChildren<WSegment *>().size() < 100);
        QVERIFY(view->content->findChildren<WContent *>().isEmpty());
        // Rows built after the headings below them still come right after their own heading
        // for Tab and the arrow keys.
        WSegment *first = view->content->findChildren<WSegment *>().first();
        QTest::mouseClick(first->head, Qt::LeftButton);
        first->head->setFocus(Qt::TabFocusReason);
        QTest::keyClick(first->head, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(view->Row(0)));
        QTest::mouseClick(first->head, Qt::LeftButton);

        // The search runs over the document: the last segment alone is left, still closed.
        view->Search("closing words");
        QList<WSegment *> shown;
        for (WSegment *segment : view->content->findChildren<WSegment *>())
            if (segment->isVisibleTo(view))
                shown << segment;
        QCOMPARE(shown.size(), 1);
        WSegment *last = shown.first();
        QCOMPARE(last->searchName, QString("part %1").arg(kSegments));
        QVERIFY(last->body->isHidden());

        // Opened, it shows the one row the search keeps, which the arrow keys reach from the heading.
        QTest::mouseClick(last->head, Qt::LeftButton);
        QVERIFY(last->expanded && !last->body->isHidden());
        QList<WContent *> rows;
        for (WContent *row : last->body->findChildren<WContent *>())
            if (row->isVisibleTo(last->body))
                rows << row;
        QCOMPARE(rows.size(), 1);
        WContent *closing = rows.first();
        QCOMPARE(closing->nameLabel->toolTip(), QString("Closing words"));
        QCOMPARE(closing->number, kSegments * kPerSegment - 1);
        last->head->setFocus(Qt::TabFocusReason);
        QTest::keyClick(last->head, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(closing));

        // Starting it: the exam far above holds it back, and its row is built to be offered.
        win->Start(closing);
        QVERIFY(!win->content);
        WExam *gate = closing->Gate();
        QVERIFY(gate);
        QCOMPARE(gate->name, QString("Midterm"));
        QCOMPARE(gate->segment->searchName, QString("part %1").arg(kExamSegment));
        QCOMPARE(win->pendingItem, static_cast<WContent *>(gate));
        gate->passed = true;
        win->Start(closing);
        QCOMPARE(win->content, closing);
        QVERIFY(!last->head->clickable);

        // Its neighbours are there too, searched away or not, and nothing lies past the end.
        WContent *before = win->side->Neighbour(closing, -1);
        QVERIFY(before && before->isHidden());
        QCOMPARE(before->number, closing->number - 1);
        WContent *end = win->side->Neighbour(closing, 1);
        QVERIFY(end);
        QCOMPARE(win->side->Neighbour(end, 1), nullptr);

        // An empty search shows every segment again, the first ones first.
        view->Search("");
        QVERIFY(view->content->findChildren<WSegment *>().first()->isVisibleTo(view));
        QVERIFY(last->isVisibleTo(view) && closing->isVisibleTo(view) && before->isVisibleTo(view));
        win->Stop(false, false);
    }
};

QTEST_MAIN(TestCourseLarge)
#include "test_course_large.moc"

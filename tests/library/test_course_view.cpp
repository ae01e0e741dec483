/*
 * Feeds hand-written JSON course documents to SCourse and to single rows, then compares the
 * widgets that come out with expected values. Whole-view tests build entries with Entry and Exam,
 * pass them through SCourse::Course and reach the rows through AllRows or Rows. Row tests
 * construct WText or WMedia directly, or call the static helpers of WContent. Qt Test runs
 * initTestCase before the test functions, so the boot object and the icons exist before a widget
 * is made. Tests share the boot object, the icons, one temporary folder and the global CONFS,
 * whose vlow flag the menu test sets itself.
 */
#include "appboot.h"
#include "courserows.h"

#include "base/configs.h"
#include "ui/icon.h"
#include "library/scourse.h"
#include "library/wexam.h"
#include "library/wmedia.h"
#include "library/wseghead.h"
#include "library/wsegment.h"
#include "library/wtext.h"
#include "widgets/lrichtext.h"

#include <QGraphicsOpacityEffect>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Pads the number to 24 lower-case hex digits, the text form of a 12-byte id: Id(10) ends in "0a"
// after 22 zeros. The case matters, because exam ids are matched as text in numberingAndGates.
QString Id(int n) { return QString("%1").arg(n, 24, 16, QChar('0')); }

// A stat of 1 makes an entry visible and 0 hides it.
QJsonObject Entry(const QString &type, int n, const QString &name, int stat = 1)
{
    QJsonObject e{{"type", type}, {"_id", Id(n)}, {"name", name}, {"stat", stat}};
    // Media entries get one host here because a media entry with an empty "cdn" array produces no
    // row. Tests that want that case overwrite the member.
    if (type == "vid" || type == "aud")
        e.insert("cdn", QJsonArray{1});
    return e;
}

// Builds on Entry and adds the nested "exam" object, where preq 1 turns the exam into a gate for
// the rows after it. A non-empty id replaces the one derived from n, since insert overwrites an
// existing key.
QJsonObject Exam(int n, const QString &name, bool preq, const QString &id = QString())
{
    QJsonObject e = Entry("exm", n, name);
    e.insert("exam", QJsonObject{{"preq", preq ? 1 : 0}, {"time", 3}, {"mark", 60}});
    if (!id.isEmpty())
        e.insert("_id", id);
    return e;
}

// Rows of the view by their visible name (without number).
QMap<QString, WContent *> Rows(SCourse &view)
{
    // The tooltip holds the bare name, while the label text also carries the number. Names are the
    // keys, so two rows with the same name would collapse into one; documents used with this
    // helper need distinct names.
    QMap<QString, WContent *> rows;
    for (WContent *row : AllRows(&view))
        rows.insert(row->nameLabel->toolTip(), row);
    return rows;
}

// Sends only the release, without a press before it, so the widgets under test must react to the
// release alone. sendEvent delivers synchronously, and the effect can be checked on the next line.
void Click(QWidget *widget, Qt::MouseButton button = Qt::LeftButton)
{
    // The position (2, 2) lies just inside the widget. The held-buttons argument is NoButton
    // because nothing is pressed any more once the button is released.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), widget->mapToGlobal(QPoint(2, 2)),
                        button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}
}

// The course view built from a document: numbering, gates, lengths, look, search and the media
// row's menu.
class TestCourseView : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;
    // Handed to the views as their course folder and removed with the test object. mediaMenu,
    // which writes files, uses a folder of its own instead.
    QTemporaryDir folder;

private slots:
    void initTestCase()
    {
        boot = std::make_unique<AppBoot>();
        Icon::Fill();
    }
    // Runs after the last test function. Members are destroyed in reverse order, so without this
    // reset the folder would be deleted before the boot object.
    void cleanupTestCase() { boot.reset(); }

    // Each data row looks at one row of the same document. The numbers jump from 2 to 4 because
    // exactly one of the three entries without a row between Video and Gate A still uses up a
    // number.
    void numberingAndGates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("segment");
        QTest::addColumn<QString>("gate");
        QTest::addColumn<bool>("passed");
        QTest::newRow("top level") << "Welcome" << 1 << "" << "" << false;
        QTest::newRow("first segment") << "Video" << 2 << "one" << "" << false;
        QTest::newRow("after unknown kind") << "Gate A" << 4 << "one" << "" << true;
        QTest::newRow("under hidden segment") << "Page" << 5 << "one" << "Gate A" << false;
        QTest::newRow("second gate") << "Gate B" << 6 << "two" << "Gate A" << false;
        QTest::newRow("gated by latest") << "Sound" << 7 << "two" << "Gate B" << false;
    }

    // The document is rebuilt for each data row. An entry's gate is the latest prerequisite exam
    // above it, even across segments: Page and Gate B wait for Gate A, while Sound waits for Gate
    // B. An exam never gates itself.
    void numberingAndGates()
    {
        QFETCH(QString, name);
        QFETCH(int, number);
        QFETCH(QString, segment);
        QFETCH(QString, gate);
        QFETCH(bool, passed);
        // The hidden segment does not start a group, so Page below it stays in segment "one".
        // Hidden, No hosts and Unknown get no row, which leaves six rows out of nine content
        // entries.
        const QJsonArray data{
            Entry("txt", 1, "Welcome"),
            QJsonObject{{"type", "seg"}, {"name", "one"}, {"stat", 1}},
            Entry("vid", 2, "Video"),
            Entry("vid", 3, "Hidden", 0),
            [] { QJsonObject e = Entry("vid", 4, "No hosts"); e.insert("cdn", QJsonArray()); return e; }(),
            Entry("quiz", 5, "Unknown"),
            Exam(6, "Gate A", true),
            QJsonObject{{"type", "seg"}, {"name", "hidden"}, {"stat", 0}},
            Entry("txt", 7, "Page"),
            QJsonObject{{"type", "seg"}, {"name", "two"}, {"stat", 1}},
            // Written in upper case: the lower-case id in "exams" never matches it.
            Exam(8, "Gate B", true, "00000000000000000000000A"),
            Entry("aud", 9, "Sound"),
        };
        // Only Gate A counts as passed: its id is listed exactly as the document writes it.
        const QJsonObject user{{"exams", QJsonArray{Id(6), "00000000000000000000000a"}}};
        SCourse view;
        view.Course(QByteArray(), QByteArray(), QDir(folder.path()), QJsonObject{{"name", "Course"}}, data, user);
        const auto rows = Rows(view);
        QCOMPARE(rows.size(), 6);
        WContent *row = rows.value(name);
        QVERIFY(row);
        QCOMPARE(row->number, number);
        // U+200E is the invisible left-to-right mark. It keeps the number in front of the name
        // even when the name is in a right-to-left script.
        QCOMPARE(row->nameLabel->text(), QChar(0x200E) + QString("%1. %2").arg(number).arg(name));
        // Rows above the first segment have a null segment, just as rows before the first gate
        // have a null Gate. Both are mapped to a null QString, which Qt compares equal to an empty
        // one.
        QCOMPARE(row->segment ? row->segment->searchName : QString(), segment);
        QCOMPARE(row->Gate() ? row->Gate()->nameLabel->toolTip() : QString(), gate);
        if (row->type == WContent::EXAM)
            QCOMPARE(static_cast<WExam *>(row)->passed, passed);
    }

    // Minutes get a leading zero only when hours come before them: 65 is 1 minute and 5 seconds,
    // "1:05", while 3725 is 1 hour, 2 minutes and 5 seconds, "1:02:05".
    void lengths_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("shown");
        QTest::newRow("45 s") << 45 << "0:45";
        QTest::newRow("65 s") << 65 << "1:05";
        QTest::newRow("600 s") << 600 << "10:00";
        QTest::newRow("3725 s") << 3725 << "1:02:05";
        QTest::newRow("a day") << 86400 << "";
        QTest::newRow("negative") << -5 << "";
    }

    void lengths()
    {
        QFETCH(int, seconds);
        QFETCH(QString, shown);
        QCOMPARE(WContent::Length(seconds), shown);
    }

    // The unit of "time" depends on the kind. Media give milliseconds, cut down to whole seconds,
    // so 61999 becomes 61. Texts give minutes, so 2 becomes 120.
    void secondsByKind()
    {
        QCOMPARE(WContent::Seconds(QJsonObject{{"time", 900}}, WContent::MEDIA), 0);
        QCOMPARE(WContent::Seconds(QJsonObject{{"time", 61999}}, WContent::MEDIA), 61);
        QCOMPARE(WContent::Seconds(QJsonObject{{"time", 2}}, WContent::TEXT), 120);
        // For an exam the nested "exam" time counts, in minutes: 3 gives 180, and the outer 9 is
        // ignored.
        QCOMPARE(WContent::Seconds(QJsonObject{{"time", 9}, {"exam", QJsonObject{{"time", 3}}}},
                                   WContent::EXAM), 180);
        // A number written as a string is not converted, and a count of minutes too large to be a
        // length gives 0 instead of an overflowed value.
        QCOMPARE(WContent::Seconds(QJsonObject{{"time", "12"}}, WContent::TEXT), 0);
        QCOMPARE(WContent::Seconds(QJsonObject{{"time", 1e12}}, WContent::TEXT), 0);
        // A row without a length shows no time label; a text of 2 minutes shows 2:00.
        WText none(1, QJsonObject{{"type", "txt"}}, nullptr, nullptr, QDir());
        QVERIFY(!none.findChild<QLabel *>("time"));
        WText two(1, QJsonObject{{"type", "txt"}, {"time", 2}}, nullptr, nullptr, QDir());
        QCOMPARE(two.findChild<QLabel *>("time")->text(), QString("2:00"));
    }

    void membersFromTheDocument()
    {
        // "size" has one element although a media row keeps two sizes, full and low. The missing
        // second one must read as 0.
        const QJsonObject media{{"type", "aud"}, {"_id", Id(3)}, {"name", "Talk"}, {"size", QJsonArray{1200000}},
                                {"cdn", QJsonArray{3, 4}}, {"img", "talk.png"},
                                {"items", QJsonArray{QJsonObject{{"name", "Start"}, {"time", 0}},
                                                     QJsonObject{{"name", "End"}, {"time", 40}}}}};
        WMedia row(1, media, nullptr, nullptr, QDir("/x/c"));
        QVERIFY(row.audio);
        QCOMPARE(row.sizes[0], qint64(1200000));
        QCOMPARE(row.sizes[1], qint64(0)); // no low-complexity variant
        // Asking for the low variant is not enough; without a size for it the row stays with the
        // full one.
        QVERIFY(!row.Low(true));
        QCOMPARE(row.cdn[1], 4);
        // The row keeps the id as raw bytes, yet its file name uses the 24 hex digits again.
        QCOMPARE(row.id, QByteArray::fromHex(Id(3).toLatin1()));
        QCOMPARE(row.FileName(false), Id(3) + ".qiro");
        QCOMPARE(row.parts.size(), 2);
        QCOMPARE(row.parts[1], qMakePair(QString("End"), 40));
        // The quoted '/img/ prefix is redirected to the data folder of the course, while the
        // upper-case /IMG/b in plain text stays as it is. The folder is given with a trailing
        // slash to show that no double slash results.
        WText page(2, QJsonObject{{"type", "txt"}, {"text", "<img src='/img/a.png'>/IMG/b"}}, nullptr,
                   nullptr, QDir("/x/c/"));
        QCOMPARE(page.text, QString("<img src='/x/c/data/a.png'>/IMG/b"));
    }

    void hostileDocument()
    {
        // Numbers where strings belong, ids that are not hex, HTML in names, wrong containers.
        const QJsonArray data{
            QJsonObject{{"type", 7}, {"stat", 1}},
            QJsonObject{{"type", "vid"}, {"stat", 1}, {"_id", "zz-not-hex"}, {"cdn", "1"}, {"name", 5}},
            QJsonObject{{"type", "txt"}, {"stat", 1}, {"_id", 12}, {"name", "<b>bold</b> & <i>x</i>"},
                        {"desc", QJsonArray{1}}, {"text", QJsonObject{}}},
            QJsonObject{{"type", "exm"}, {"stat", "1"}},
            QJsonObject{{"type", "exm"}, {"stat", 1}, {"exam", "preq"}, {"items", 3}},
            QJsonValue(42),
        };
        SCourse view;
        view.Course(QByteArray(), QByteArray(), QDir(folder.path()), QJsonObject{{"name", QJsonArray{}}}, data, QJsonObject{{"exams", 1}});
        const auto rows = AllRows(&view);
        // Only the third and fifth entries become rows. The fourth is left out because its stat is
        // the string "1" rather than a number, and the bare 42 is not an object.
        QCOMPARE(rows.size(), 2);
        // The text row is number 2, so just one of the two dropped entries before it was counted.
        QCOMPARE(rows[0]->number, 2);
        // With PlainText the label shows the tags of a name as characters instead of rendering
        // them.
        QCOMPARE(rows[0]->nameLabel->textFormat(), Qt::PlainText);
        QVERIFY(rows[0]->nameLabel->text().endsWith("2. <b>bold</b> & <i>x</i>"));
        QVERIFY(rows[0]->id.isEmpty());
        // The cast relies on AllRows giving rows in document order, the text first and the exam
        // second. A non-array "items" counts as no questions, and a non-object "exam" leaves preq
        // off.
        auto *exam = static_cast<WExam *>(rows[1]);
        QCOMPARE(exam->count, 0);
        QVERIFY(!exam->preq);
        QVERIFY(view.title->text().isEmpty());
    }

    // Follows one segment through its states in order: collapsed at the start, toggled by left
    // clicks, then held open while a row in it is marked. Each block depends on the state the one
    // before it left behind.
    void expandAndMark()
    {
        QJsonObject described = Entry("txt", 2, "Second");
        described.insert("desc", "Read <a href='https://example.org'>this</a>");
        // This description has tags but no text once they are removed, so its row must not get a
        // description label.
        QJsonObject markupOnly = Entry("txt", 3, "Third");
        markupOnly.insert("desc", "<p> </p>\n<br>");
        const QJsonArray data{QJsonObject{{"type", "seg"}, {"name", "One"}, {"stat", 1}},
                              Entry("txt", 1, "First"), described, markupOnly};
        SCourse view;
        view.Course(QByteArray(), QByteArray(), QDir(folder.path()), QJsonObject(), data, QJsonObject());
        view.resize(350, 600);
        view.show();
        auto *segment = view.content->findChild<WSegment *>();
        const auto rows = Rows(view);
        // isHidden tells whether the widget itself was hidden, regardless of its parents, which
        // makes it a direct check of the collapse state.
        QVERIFY(segment->body->isHidden());
        Click(segment->head);
        QVERIFY(segment->expanded);
        QVERIFY(!segment->body->isHidden());
        // The pixmaps are compared as images because QPixmap offers no comparison of contents.
        // "dw" is the arrow of an open segment and "uw" that of a collapsed one.
        QCOMPARE(segment->head->arrow->pixmap(Qt::ReturnByValue).toImage(), Icon::Icons["dw"].toImage());
        Click(segment->head);
        QVERIFY(segment->body->isHidden());
        // The segment is collapsed at this point, so a right click that toggled it would show as
        // an open body.
        Click(segment->head, Qt::RightButton);
        QVERIFY(segment->body->isHidden());
        QCOMPARE(segment->head->arrow->pixmap(Qt::ReturnByValue).toImage(), Icon::Icons["uw"].toImage());

        // Marking a row of a collapsed segment opens it and holds it open.
        WContent *second = rows["Second"];
        QVERIFY(second->descLabel);
        QVERIFY(!rows["Third"]->descLabel);
        second->Mark(true);
        QVERIFY(segment->expanded && !segment->body->isHidden());
        QVERIFY(!second->descLabel->isHidden());
        QVERIFY(!segment->head->clickable);
        QCOMPARE(segment->head->fade->opacity(), 0.3);
        QVERIFY(segment->current);
        // While the marked row holds the segment open, the head ignores even a left click.
        Click(segment->head);
        QVERIFY(segment->expanded);
        second->Mark(false);
        QVERIFY(second->descLabel->isHidden());
        QVERIFY(segment->head->clickable);
        QCOMPARE(segment->head->fade->opacity(), 0.999);
        // Unmarking gives the head back its click but does not collapse the segment.
        QVERIFY(segment->expanded);
        QVERIFY(second->styleSheet().isEmpty());
    }

    // Matching ignores case and covers names and descriptions. A segment stays visible when a row
    // in it matches.
    void search()
    {
        QJsonObject tagged = Entry("txt", 3, "Shapes");
        tagged.insert("desc", "<b>Intro</b>duction to shapes");
        const QJsonArray data{Entry("txt", 1, "Top"),
                              QJsonObject{{"type", "seg"}, {"name", "Intro"}, {"stat", 1}},
                              Entry("txt", 2, "Setup"), tagged,
                              QJsonObject{{"type", "seg"}, {"name", "Colours"}, {"stat", 1}},
                              Entry("txt", 4, "Red")};
        SCourse view;
        view.Course(QByteArray(), QByteArray(), QDir(folder.path()), QJsonObject(), data, QJsonObject());
        view.show();
        const auto rows = Rows(view);
        const auto segments = view.content->findChildren<WSegment *>();
        view.Search("intro");
        QVERIFY(!segments[0]->isHidden());
        QVERIFY(segments[1]->isHidden());
        // The segment is itself called "Intro", but a match on its name does not bring in its
        // rows: Setup stays hidden and only Shapes, matched by its description, is shown.
        QVERIFY(rows["Setup"]->isHidden());
        QVERIFY(!rows["Shapes"]->isHidden());
        QVERIFY(rows["Top"]->isHidden());
        QVERIFY(segments[0]->body->isHidden()); // search neither expands nor collapses
        view.Search("red");
        QVERIFY(!segments[1]->isHidden() && segments[0]->isHidden());
        view.Search("<b>"); // the raw markup is searched too
        QVERIFY(!rows["Shapes"]->isHidden());
        view.Search("");
        for (WContent *row : rows)
            QVERIFY(!row->isHidden());
        QVERIFY(!segments[0]->isHidden() && !segments[1]->isHidden());
    }

    // The menu's first line gives the size from the document and what is on disk; a size that
    // cannot be right (none, negative, a petabyte) reads as unknown and is not queued.
    void mediaMenu_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("have");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("no file") << 1000.0 << -1 << QStringList{"1.0 kB, not on disk", "Add to Download List"};
        QTest::newRow("partial") << 1000.0 << 500
                                 << QStringList{"1.0 kB, 500 bytes of it on disk", "Add to Download List", "Delete File"};
        QTest::newRow("complete") << 1000.0 << 1000 << QStringList{"1.0 kB, on disk", "Delete File"};
        QTest::newRow("larger on disk") << 1000.0 << 1200 << QStringList{"1.0 kB, on disk", "Delete File"};
        QTest::newRow("size zero") << 0.0 << -1 << QStringList{"Size unknown"};
        QTest::newRow("size negative") << -300.0 << 200 << QStringList{"Size unknown, 200 bytes on disk", "Delete File"};
        QTest::newRow("a petabyte") << 1e15 << -1 << QStringList{"Size unknown"};
    }

    // Checks the full variant against the data row first, then the low one. The low size is 400 in
    // each run, so the second half expects the same texts whatever the data row says.
    void mediaMenu()
    {
        QFETCH(double, size);
        QFETCH(int, have);
        QFETCH(QStringList, entries);
        // CONFS is global and outlives a data row, so the flag is set before the row is built
        // instead of relying on what ran earlier.
        CONFS->vlow = false;
        // The entry has the same id in each data row, hence the same file name. A new folder per
        // run keeps one run's file from being found by the next.
        QTemporaryDir dir;
        QJsonObject entry = Entry("vid", 5, "Clip");
        entry.insert("size", QJsonArray{size, 400});
        WMedia row(1, entry, nullptr, nullptr, QDir(dir.path()));
        // A have of -1 means that no file is made. The QFile closes at the end of this block,
        // which flushes the bytes before the menu is made. The row already exists by then, so the
        // disk state has to be read later than its construction.
        if (have >= 0) {
            QFile file(dir.filePath(row.FileName(false)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(have, 'x'));
        }
        // The caller deletes the menu that MakeMenu returns.
        std::unique_ptr<QMenu> menu(row.MakeMenu());
        QStringList texts;
        for (QAction *action : menu->actions())
            texts << action->text();
        QCOMPARE(texts, entries);
        // The size line is information only and cannot be chosen.
        QVERIFY(!menu->actions().first()->isEnabled());
        QCOMPARE(row.SizeState(), entries.first());
        // The low variant is chosen when preferred and present: its file is missing here.
        CONFS->vlow = true;
        std::unique_ptr<QMenu> low(row.MakeMenu());
        QCOMPARE(low->actions().at(0)->text(), QString("400 bytes, not on disk"));
        QCOMPARE(low->actions().at(1)->text(), QString("Add to Download List"));
        CONFS->vlow = false;
    }

    void rightClickOnTextRowOpensNothing()
    {
        WText row(1, Entry("txt", 1, "Page"), nullptr, nullptr, QDir());
        Click(&row, Qt::RightButton);
        QVERIFY(row.findChildren<QMenu *>().isEmpty());
    }
};

// Supplies main with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCourseView)
#include "test_course_view.moc"

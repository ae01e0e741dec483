/*
 * Checks notes end to end without a window: storing them in the SQL database, turning them into
 * Markdown, naming and writing the export, and parsing the course links it contains. Notes built
 * by Make() go either through Notes::Add and Notes::Course or straight into NotesMarkdown::Text,
 * and the result is compared with exact text. The tests share one AppBoot and one notes table,
 * which is emptied before each test and data row, so exact row counts hold. Functions ending in
 * _data supply the rows for the test of the same name.
 */
#include "appboot.h"

#include "base/database.h"
#include "base/notes.h"
#include "base/courselink.h"
#include "base/notesmarkdown.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

static const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
static const QByteArray kCid = QByteArray::fromHex("a0b0c0d0e0f0010203040506");
// The two item ids differ only in their last byte, so a comparison that stopped short would mix
// the items up.
static const QByteArray kFirst = QByteArray::fromHex("00112233445566778899aab1");
static const QByteArray kSecond = QByteArray::fromHex("00112233445566778899aab2");

// Leaves the id and the caption unset: the id comes back from Notes::Add, and a test that needs a
// caption sets it on the returned note.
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

// A course of this title, without links or a date.
static NotesSource Titled(const QString &title)
{
    NotesSource source;
    source.title = title;
    return source;
}

// A file that cannot be opened and an empty one both give an empty array, so callers compare with
// a known non-zero size.
static QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QtTest calls the private slots by name: initTestCase once before everything, init before each
// test and each data row, cleanupTestCase at the end.
class TestNotes : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;

    static void Clear() { QSqlQuery().exec("DELETE FROM notes"); }

private slots:
    // Must come before the first init(), whose DELETE already runs on the default database
    // connection.
    void initTestCase() { boot = std::make_unique<AppBoot>(); }
    void cleanupTestCase() { boot.reset(); }
    void init() { Clear(); }

    // A database written before notes existed gains the table at the next start and keeps
    // everything else; a new one has it from the start.
    void tableIsCreatedOnAnOldDatabase()
    {
        QVERIFY(QSqlDatabase::database().tables().contains("notes"));
        // Dropping the table imitates a database from before notes; the metas row added next is
        // the marker that has to survive the restart.
        QVERIFY(QSqlQuery().exec("DROP TABLE notes"));
        QVERIFY(QSqlQuery().exec("INSERT INTO metas (id, key, num) VALUES (x'01', 0, 42)"));
        // Close, Open and Prepare in this order stand for the next start. The marker is read
        // through a query created after reopening, so it comes from the new connection.
        Database::Close();
        QVERIFY(Database::Open());
        QCOMPARE(Database::Prepare(QDateTime::currentDateTime()), Database::Ready);
        QVERIFY(QSqlDatabase::database().tables().contains("notes"));
        QSqlQuery kept;
        QVERIFY(kept.exec("SELECT num FROM metas WHERE id = x'01'") && kept.next());
        QCOMPARE(kept.value(0).toInt(), 42);
        QVERIFY(Notes::Add(kLid, kCid, Make(kFirst, 1, "One", 5, "after the upgrade")) > 0);
    }

    // What goes in comes out, whatever it holds, in item order and then by moment; an edit and
    // a deletion touch their row only and tell when there was none.
    void storeKeepsWhatIsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "the key idea";
        QTest::newRow("empty mark") << "";
        QTest::newRow("markdown") << "**bold** [link](http://x) `code` # not a heading";
        QTest::newRow("html") << "<script>alert(1)</script> &amp; <b>b</b>";
        // U+0628 takes two bytes in UTF-8, so a limit counted in bytes would show here as well as
        // one counted in characters.
        QTest::newRow("10,000 characters") << QString(10000, QChar(0x0628));
        QTest::newRow("quote and NUL-free control") << "it's \"quoted\"\t; DROP TABLE notes;--";
    }

    void storeKeepsWhatIsTyped()
    {
        QFETCH(QString, text);
        // The later moment is added first, so insertion order cannot pass for sorting. Expected
        // order is item 1 at 30, item 1 at 90, then item 2 at 10; sorting by moment alone would
        // put item 2 first.
        const qint64 late = Notes::Add(kLid, kCid, Make(kFirst, 1, "One", 90, "late"));
        const qint64 id = Notes::Add(kLid, kCid, Make(kFirst, 1, "One", 30, text));
        const qint64 second = Notes::Add(kLid, kCid, Make(kSecond, 2, "Two", 10, "other item"));
        // Same lid and same item under another cid: the count of 3 below fails if the query does
        // not filter by course.
        Notes::Add(kLid, QByteArray(12, 'x'), Make(kFirst, 1, "One", 1, "another course"));
        QVERIFY(late > 0 && id > 0 && second > 0);
        QList<Note> notes = Notes::Course(kLid, kCid);
        QCOMPARE(notes.size(), 3);
        QCOMPARE(notes[0].id, id);
        QCOMPARE(notes[0].text, text);
        QCOMPARE(notes[0].item, kFirst);
        QCOMPARE(notes[0].seconds, 30);
        QCOMPARE(notes[1].id, late);
        QCOMPARE(notes[2].title, QString("Two"));
        QVERIFY(Notes::SetText(late, text));
        QVERIFY(Notes::Remove(second));
        // The row is already gone, so a second removal and an edit of the same id must both return
        // false.
        QVERIFY(!Notes::Remove(second));
        QVERIFY(!Notes::SetText(second, "gone"));
        notes = Notes::Course(kLid, kCid);
        QCOMPARE(notes.size(), 2);
        QCOMPARE(notes[1].text, text);
    }

    // The Markdown of a course: title, each item's title once, a line per note; texts read as
    // typed.
    void markdownLines_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("plain") << 65 << "the key idea" << "- [01:05] the key idea";
        QTest::newRow("bare mark") << 0 << "" << "- [00:00]";
        // Minutes are not carried into hours: 4503 = 75 * 60 + 3 gives 75:03.
        QTest::newRow("past an hour") << 4503 << "late" << "- [75:03] late";
        // Square brackets are escaped but parentheses are not, since without a working bracket
        // pair they cannot form a link.
        QTest::newRow("markdown")
            << 1 << "**bold** [a](b) `c` #1 _x_ ~y~ |z|"
            << "- [00:01] \\*\\*bold\\*\\* \\[a\\](b) \\`c\\` \\#1 \\_x\\_ \\~y\\~ \\|z\\|";
        QTest::newRow("html") << 2 << "<b>x</b> &amp; ![i](j)"
                              << "- [00:02] \\<b\\>x\\</b\\> \\&amp; \\!\\[i\\](j)";
        // The input is a, backslash, star, b. The backslash becomes two and the star gains its
        // own, giving three backslashes before the star; escaping the star alone would let the
        // typed backslash cancel the escape.
        QTest::newRow("backslash") << 3 << "a\\*b" << "- [00:03] a\\\\\\*b";
        // Each break character becomes one space, so the \r\n pair leaves two. A break left in
        // would end the list line.
        QTest::newRow("line breaks") << 4 << "one\ntwo\r\nthree" << "- [00:04] one two  three";
        QTest::newRow("breaks of other kinds")
            << 5 << QString::fromUtf8("a\u2028b\u2029c\u0085d\ve\ff") << "- [00:05] a b c d e f";
        QTest::newRow("a damaged moment") << -5 << "x" << "- [00:00] x";
    }

    void markdownLines()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QFETCH(QString, line);
        const QString markdown = NotesMarkdown::Text(Titled("Course"), {Make(kFirst, 1, "One", seconds, text)});
        // A source with only a title yields no date line, no links and no segment headings, so
        // only the last line varies between rows.
        QCOMPARE(markdown, "# Course\n\n## 1. One\n\n" + line + "\n");
    }

    // The name offered for the export shows the title as it reads and names a visible file.
    void exportNameOfATitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Algebra 1" << "Algebra 1.md";
        QTest::newRow("right-to-left override") << QString::fromUtf8("\u202Eabc\u202C def") << "abc def.md";
        QTest::newRow("leading dots") << "..hidden" << "hidden.md";
        // Slash, backslash, colon and question mark each turn into a space. The colon's space
        // joins the one already there, hence two before d, and the last one is trimmed from the
        // end.
        QTest::newRow("separators and reserved characters") << "a/b\\c: d?" << "a b c  d.md";
        QTest::newRow("line breaks") << QString::fromUtf8("one\ntwo\u2028three") << "one two three.md";
        QTest::newRow("nothing left") << QString::fromUtf8("\u202E. ") << "notes.md";
        // Cut to what a file system takes, never inside a character.
        QTest::newRow("long, two bytes a letter") << QString(300, QChar(0x0628)) << QString(100, QChar(0x0628)) + ".md";
        // Each of these characters is a surrogate pair in a QString, so a cut between its halves
        // would leave an invalid character. 50 of them, like the 100 letters above, make 200 bytes
        // of UTF-8.
        QTest::newRow("long, four bytes a letter")
            << QString::fromUtf8("\U0001F600").repeated(80) << QString::fromUtf8("\U0001F600").repeated(50) + ".md";
        // Leading dots have to go before the length is cut; the other way round the x would be
        // lost and the name would fall back to notes.md.
        QTest::newRow("a million dots before it") << QString(1000000, '.') + "x" << "x.md";
    }

    void exportNameOfATitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(NotesMarkdown::FileName(title), name);
    }

    void markdownGroupsByItem()
    {
        Notes::Add(kLid, kCid, Make(kSecond, 2, "Shapes <2>", 10, "b"));
        Notes::Add(kLid, kCid, Make(kFirst, 1, "Intro", 70, "a2"));
        Notes::Add(kLid, kCid, Make(kFirst, 1, "Intro", 5, "a1"));
        // The heading comes from the number and title stored with the note, so 7 stays 7 although
        // no items 3 to 6 have notes.
        Notes::Add(kLid, kCid, Make(QByteArray(12, 'r'), 7, "Removed later", 1, ""));
        QCOMPARE(NotesMarkdown::Text(Titled("A # course"), Notes::Course(kLid, kCid)),
                 QString("# A \\# course\n\n## 1. Intro\n\n- [00:05] a1\n- [01:10] a2\n\n"
                         "## 2. Shapes \\<2\\>\n\n- [00:10] b\n\n## 7. Removed later\n\n- [00:01]\n"));
        QCOMPARE(NotesMarkdown::Text(Titled("Empty"), {}), QString("# Empty\n"));
    }

    // A note taken while a caption showed keeps what was said, quoted under it.
    void captionQuotedUnderItsNote()
    {
        Note note = Make(kFirst, 1, "Intro", 5, "why?");
        // The break inside the caption becomes a space and its stars are escaped like note text.
        // The two-space indent expected before the quote keeps it inside the note's list item.
        note.caption = "The *clock*\ncounts";
        Notes::Add(kLid, kCid, note);
        Notes::Add(kLid, kCid, Make(kFirst, 1, "Intro", 9, "later"));
        QCOMPARE(NotesMarkdown::Text(Titled("C"), Notes::Course(kLid, kCid)),
                 QString("# C\n\n## 1. Intro\n\n- [00:05] why?\n\n  > The \\*clock\\* counts\n\n- [00:09] later\n"));
    }

    // An export names the day, the course, the segments and the items, and links every note to
    // its moment; each link read back names the course, the item and the moment.
    void markdownLinksReadBack()
    {
        // Each pair holds an item id and the heading printed above that item. With segments
        // present, item headings move down from level two to level three.
        const NotesSource source{"Course", kLid, kCid, QDate(2026, 12, 18),
                                 {{kFirst, "1. Basics"}, {kSecond, "2. Practice"}}};
        const QString markdown = NotesMarkdown::Text(
            source, {Make(kFirst, 1, "Intro", 5, "a"), Make(kFirst, 1, "Intro", 4503, ""), Make(kSecond, 4, "Shapes", 10, "b")});
        QCOMPARE(markdown.section('\n', 0, 2),
                 QString("# Course\n\n2026-12-18 · <kaverlon:0a0b0c0d0e0f101112131415-%1>").arg(QString(kCid.toHex())));
        QVERIFY(markdown.contains("\n## 1. Basics\n\n### 1. Intro\n\n- [00:05](kaverlon:"));
        QVERIFY(markdown.contains("\n## 2. Practice\n\n### 4. Shapes\n\n- [00:10](kaverlon:"));
        // Matches only targets in parentheses after a closing bracket, so the course link in angle
        // brackets under the title is not counted as a moment.
        static const QRegularExpression link(R"(\]\((kaverlon:[^)]+)\))");
        QList<std::pair<QByteArray, int>> moments;
        for (auto match = link.globalMatch(markdown); match.hasNext();) {
            const QString target = match.next().captured(1);
            // Parse expects the link without its scheme, so the prefix is cut off first.
            const CourseLink parsed = CourseLink::Parse(target.mid(int(strlen("kaverlon:"))));
            QCOMPARE(parsed.key, QString(kLid.toHex() + '-' + kCid.toHex()));
            moments.append({parsed.item, parsed.seconds});
        }
        const QList<std::pair<QByteArray, int>> expected{{kFirst, 5}, {kFirst, 4503}, {kSecond, 10}};
        QCOMPARE(moments, expected);
    }

    // Links that are not well formed still open the course; only their moment is left out.
    void courseLinkParts_data()
    {
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<int>("seconds");
        const QString key = "0a0b0c0d0e0f101112131415-a1a2a3a4a5a6a7a8a9aaabac";
        const QByteArray item = QByteArray::fromHex("00112233445566778899aab1");
        QTest::newRow("course only") << key << key << QByteArray() << 0;
        QTest::newRow("moment") << key + "?item=00112233445566778899aab1&t=75" << key << item << 75;
        QTest::newRow("no time") << key + "?item=00112233445566778899aab1" << key << item << 0;
        QTest::newRow("time not a number") << key + "?item=00112233445566778899aab1&t=x" << key << item << 0;
        QTest::newRow("negative time") << key + "?item=00112233445566778899aab1&t=-5" << key << item << 0;
        // An id of the wrong length drops the time too: t=5 is valid, yet 0 is expected, because a
        // moment means nothing without its item.
        QTest::newRow("short id") << key + "?item=0011&t=5" << key << QByteArray() << 0;
        // QByteArray::fromHex skips characters that are not hex, so this id would decode to 11
        // bytes instead of failing; the expected item is empty.
        QTest::newRow("id not hex") << key + "?item=zz112233445566778899aab1&t=5" << key << QByteArray() << 0;
    }
    void courseLinkParts()
    {
        QFETCH(QString, rest);
        QFETCH(QString, key);
        QFETCH(QByteArray, item);
        QFETCH(int, seconds);
        const CourseLink link = CourseLink::Parse(rest);
        QCOMPARE(link.key, key);
        QCOMPARE(link.item, item);
        QCOMPARE(link.seconds, seconds);
    }

    // The file is written whole or not at all: a folder that cannot take it is an error with
    // a reason, and whatever stood at the path is left as it was.
    void exportWritesWholeOrNothing()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("notes.md");
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        QString error;
        QVERIFY(NotesMarkdown::Write(file, QString("# T\n") + QString(100000, 'x'), &error));
        // Four characters of heading and line break plus 100000 give 100004, with nothing of the
        // old content remaining.
        QCOMPARE(Contents(file).size(), 100004);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"notes.md"});

        const struct {
            const char *name;
            QString path;
        } refused[] = {
            {"missing folder", dir.filePath("missing/notes.md")},
            {"folder under a file", file + "/notes.md"},
            {"the path is a folder", dir.path()},
        };
        for (const auto &target : refused) {
            // Cleared for each target, so a reason left by the previous failure cannot satisfy the
            // check.
            error.clear();
            QVERIFY2(!NotesMarkdown::Write(target.path, "# T\n", &error), target.name);
            QVERIFY2(!error.isEmpty(), target.name);
        }
        // Two of the refused paths involve the finished export or its folder, so its size and the
        // folder listing are checked again.
        QCOMPARE(Contents(file).size(), 100004);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"notes.md"});
    }
};

// The Q_OBJECT class is defined in this source file, so moc's output has to be included after it
// for the slots to be found.
QTEST_MAIN(TestNotes)
#include "test_notes.moc"

/*
 * Checks spaced-repetition reviews and the study log against a live SQL database: the scheduler's
 * arithmetic, which notes fall due and when, the repair of damaged or outdated tables, the study
 * figures and the exports. One AppBoot serves the whole run, while init() empties the shared
 * tables and resets the clock before each test and data row. Notes go in through AddNote(),
 * ReviewCards turns them into cards, and days pass by moving WallClock instead of waiting. Tests
 * of old table shapes damage the schema, close the database and call Prepare() again, as a restart
 * would.
 */
#include "appboot.h"

#include "base/database.h"
#include "base/notes.h"
#include "base/wallclock.h"
#include "review/fsrs.h"
#include "review/reviewcards.h"
#include "review/reviewexport.h"
#include "review/studyclock.h"
#include "review/studyfigures.h"
#include "review/studylog.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

// Lets whole vectors travel as test data columns through addColumn and QFETCH.
Q_DECLARE_METATYPE(QVector<int>)
Q_DECLARE_METATYPE(QVector<double>)

static const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
// Both courses share kLid and their cids differ in the first byte alone, so counts by course come
// out right only if the cid is part of the key.
static const QByteArray kCid = QByteArray::fromHex("a0b0c0d0e0f0010203040506");
static const QByteArray kOtherCid = QByteArray::fromHex("b0b0c0d0e0f0010203040506");
static const QByteArray kItem = QByteArray::fromHex("00112233445566778899aab1");

// The parameters of the reference tables below: ts-fsrs, __tests__/impl/long-term_scheduler.test.ts
// (open-spaced-repetition/ts-fsrs), FSRS-5 with its short-term steps turned off.
static const Fsrs::Weights kReferenceWeights = {0.4197, 1.1869, 3.0412, 15.2441, 7.1434, 0.6477, 1.0007,
                                                0.0674, 1.6597, 0.1712, 1.1178, 2.0225, 0.0904, 0.3025,
                                                2.1214, 0.2498, 2.9466, 0.4891, 0.6468};

// Returns the id of the new note, which is also the key under which ReviewCards keeps its state.
// The fixed number, title and item reappear in the expected export texts.
static qint64 AddNote(const QByteArray &cid, int seconds, const QString &text)
{
    Note note;
    note.item = kItem;
    note.number = 3;
    note.title = "Shapes";
    note.seconds = seconds;
    note.text = text;
    return Notes::Add(kLid, cid, note);
}

// Follows the movable clock, so call it again after WallClock::Set; a QDate saved earlier keeps
// the old day.
static QDate Today() { return WallClock::Now().date(); }

class TestReview : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;

private slots:
    void initTestCase() { boot = std::make_unique<AppBoot>(); }
    void cleanupTestCase() { boot.reset(); }
    // Runs before each data row too. The clock needs the reset because several tests leave it days
    // away from the real time.
    void init()
    {
        WallClock::Reset();
        for (const char *table : {"notes", "review_cards", "review_answers", "study_log", "courses"})
            QVERIFY(QSqlQuery().exec(QString("DELETE FROM %1").arg(table)));
    }

    // Each answer sequence, answered on the day each card falls due, schedules the intervals
    // and stabilities of the reference (intervals to the day, stability within 0.1 %).
    void scheduleMatchesTheReference_data()
    {
        // Entries at the same index belong to one answer. Ratings run from 1 (Again) to 4 (Easy),
        // and the first answer's stability is the weight for its rating: Good, 3, starts at
        // kReferenceWeights[2] = 3.0412.
        QTest::addColumn<QVector<int>>("ratings");
        QTest::addColumn<QVector<int>>("days");
        QTest::addColumn<QVector<double>>("stability");
        QTest::newRow("test1: six Good, two Again, five Good")
            << QVector<int>{3, 3, 3, 3, 3, 3, 1, 1, 3, 3, 3, 3, 3}
            << QVector<int>{3, 13, 48, 155, 445, 1158, 17, 3, 11, 37, 112, 307, 773}
            << QVector<double>{3.0412, 13.09130698, 48.15848988, 154.93732625, 445.05562739, 1158.07779739,
                               16.63063166, 3.01732209, 11.42247264, 37.37521902, 111.8752758, 306.5974569,
                               772.94026648};
        // Intervals stay near the rounded stability without always matching it: in test1 13.09
        // gives 13 days, while here 1.03 gives 2. That is why days and stability are listed
        // separately.
        QTest::newRow("test2: from Again up, twice")
            << QVector<int>{1, 2, 3, 4, 1, 2, 3, 4} << QVector<int>{1, 2, 6, 41, 4, 7, 21, 133}
            << QVector<double>{0.4197, 1.0344317, 5.5356759, 41.0033667, 4.46605519, 6.67743292, 20.88868155,
                               132.81849454};
        QTest::newRow("test3: from Hard")
            << QVector<int>{2, 3, 4, 1, 2, 3, 4, 1} << QVector<int>{2, 7, 54, 5, 8, 26, 171, 8}
            << QVector<double>{1.1869, 6.59167572, 53.76078737, 5.0853693, 8.09786749, 25.52991279, 171.16195166,
                               8.11072373};
        QTest::newRow("test4: from Good")
            << QVector<int>{3, 4, 1, 2, 3, 4, 1, 2} << QVector<int>{3, 33, 4, 7, 26, 193, 9, 14}
            << QVector<double>{3.0412, 32.65484522, 4.22256838, 7.2325009, 25.52681746, 193.36618775, 8.63899847,
                               14.31323867};
        QTest::newRow("test5: from Easy")
            << QVector<int>{4, 1, 2, 3, 4, 1, 2, 3} << QVector<int>{15, 3, 6, 27, 240, 10, 17, 60}
            << QVector<double>{15.2441, 3.25621013, 6.32684549, 26.56339029, 239.70462771, 9.75621519,
                               17.06035531, 59.59547542};
    }

    void scheduleMatchesTheReference()
    {
        QFETCH(QVector<int>, ratings);
        QFETCH(QVector<int>, days);
        QFETCH(QVector<double>, stability);
        const Fsrs fsrs(kReferenceWeights);
        // A default Memory stands for a card that has not been answered yet.
        Fsrs::Memory memory;
        int elapsed = 0;
        for (int i = 0; i < ratings.size(); ++i) {
            // Next() works out the outcome for all four ratings at once, so rating 1 to 4 picks
            // index 0 to 3.
            const Fsrs::Outcome outcome = fsrs.Next(memory, elapsed)[ratings[i] - 1];
            QVERIFY2(qAbs(outcome.days - days[i]) <= 1,
                     qPrintable(QString("answer %1: %2 days, the reference %3").arg(i).arg(outcome.days).arg(days[i])));
            // The bound is relative because the stabilities run from 0.4197 to about 1158: it
            // allows about 0.0004 at the low end and about 1.2 at the high end.
            QVERIFY2(qAbs(outcome.memory.stability / stability[i] - 1) < 1e-3,
                     qPrintable(QString("answer %1: stability %2, the reference %3")
                                    .arg(i).arg(outcome.memory.stability).arg(stability[i])));
            memory = outcome.memory;
            // The next answer comes exactly on the computed due day. The computed interval is
            // carried on, not the reference's, so a deviation would feed into the later steps.
            elapsed = outcome.days;
        }
    }

    // With the default parameters a new card starts from the published initial values
    // (ts-fsrs __tests__/FSRS-5.test.ts, "first repeat"), and a recall of 0.9 falls at the
    // stability.
    void defaultsStartFromThePublishedValues()
    {
        const Fsrs::Outcomes first = Fsrs().Next(Fsrs::Memory(), 0);
        const double stability[] = {0.40255, 1.18385, 3.173, 15.69105};
        const double difficulty[] = {7.1949, 6.48830527, 5.28243442, 3.22450159};
        const int days[] = {1, 2, 3, 16};
        for (int i = 0; i < 4; ++i) {
            // QCOMPARE allows doubles only a tiny relative difference, so these have to be the
            // default weights themselves. The difficulties are given to eight decimals at most and
            // get a wider margin.
            QCOMPARE(first[i].memory.stability, stability[i]);
            QVERIFY(qAbs(first[i].memory.difficulty - difficulty[i]) < 1e-6);
            // The intervals rise with the rating: 1.18385 would round to 1 day, yet Hard gets 2,
            // one more than Again.
            QCOMPARE(first[i].days, days[i]);
        }
        QVERIFY(qAbs(Fsrs::Retrievability(15.69105, 15.69105) - 0.9) < 1e-9);
    }

    // The loop replays 10 s before the note to 5 s after it, inside the item.
    void loopBounds_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // 60 - 10 = 50 and 60 + 5 = 65, with neither end cut.
        QTest::newRow("inside") << 60 << 600 << 50 << 65;
        QTest::newRow("at 0:00") << 0 << 600 << 0 << 5;
        QTest::newRow("near the start") << 4 << 600 << 0 << 9;
        QTest::newRow("at the last second") << 600 << 600 << 590 << 600;
        QTest::newRow("near the end") << 598 << 600 << 588 << 600;
        // The note's position is pulled back to the end first and the ten seconds are taken off
        // after that: 900 becomes 600, then 600 - 10 = 590. Cutting only the results would give an
        // empty loop from 600 to 600.
        QTest::newRow("past the end (the item shrank)") << 900 << 600 << 590 << 600;
        // Both ends are cut: 2 - 10 becomes 0 and 2 + 5 = 7 becomes 3.
        QTest::newRow("item shorter than the loop") << 2 << 3 << 0 << 3;
        // A length of 0 means no upper limit; taken literally it would squeeze the loop to
        // nothing.
        QTest::newRow("length unknown") << 30 << 0 << 20 << 35;
    }

    void loopBounds()
    {
        QFETCH(int, seconds);
        QFETCH(int, length);
        QFETCH(int, from);
        QFETCH(int, to);
        QCOMPARE(ReviewCard::Loop(seconds, length), qMakePair(from, to));
    }

    // Notes with text are cards from the day after they were written, bare marks only when the
    // learner makes them so; the courses' counts follow the clock forwards and backwards.
    void dueCountsFollowTheClock()
    {
        const QDate today = Today();
        // This note gets no SetCard call and is still expected to be due today: text without a
        // stored card row is enough to make it a card.
        const qint64 old = AddNote(kCid, 10, "written before cards existed");
        const qint64 fresh = AddNote(kCid, 20, "written today");
        QVERIFY(ReviewCards::SetCard(fresh, true, today.addDays(1)));
        const qint64 mark = AddNote(kOtherCid, 30, "");
        const qint64 unmarked = AddNote(kOtherCid, 40, "not a card");
        QVERIFY(ReviewCards::SetCard(unmarked, false, today));
        // IsCard() needs the text as well as the id, since the text decides when nothing was
        // chosen for the note. Here an empty text gives no card, and below an explicit false wins
        // over a text.
        QVERIFY(!ReviewCards::IsCard(mark, ""));
        QVERIFY(!ReviewCards::IsCard(unmarked, "not a card"));
        QVERIFY(ReviewCards::IsCard(old, "written before cards existed"));

        // The whole hash is compared, so a course with nothing due has to be absent, not present
        // with 0. The key is the lid followed by the cid.
        QCOMPARE(ReviewCards::DueByCourse(today), (QHash<QByteArray, int>{{kLid + kCid, 1}}));
        QVERIFY(ReviewCards::SetCard(mark, true, today));
        QCOMPARE(ReviewCards::DueByCourse(today).value(kLid + kOtherCid), 1);

        WallClock::Set(WallClock::Now().addDays(1));
        // The card set for tomorrow has now joined the older one. With the mark of the other
        // course that makes the three due cards below.
        QCOMPARE(ReviewCards::DueByCourse(Today()).value(kLid + kCid), 2);
        QList<ReviewCard> due = ReviewCards::Due(Today());
        QCOMPARE(due.size(), 3);
        // Good on a new card: three days with the defaults.
        ReviewCard card = due.first();
        // Answer() also updates the card passed in, which is why the new due day, a Julian day
        // number, can be read from it directly.
        QVERIFY(ReviewCards::Answer(card, Fsrs::Good, Today()));
        QCOMPARE(card.due, Today().toJulianDay() + 3);
        QCOMPARE(ReviewCards::Due(Today()).size(), 2);

        WallClock::Set(WallClock::Now().addDays(3));
        // The answered card is due again after its three days and joins the two still waiting.
        QCOMPARE(ReviewCards::Due(Today()).size(), 3);

        // A clock set back before the last answer: nothing is due that was not, and an answer
        // counts no time passed rather than a negative one.
        WallClock::Set(WallClock::Now().addDays(-10));
        // Counted from the first day the clock went +1, +3 and -10, so it stands at day -6, before
        // any of the cards was due.
        QVERIFY(ReviewCards::DueByCourse(Today()).isEmpty());
        QVERIFY(ReviewCards::Due(Today()).isEmpty());
        // A copy, so that card keeps the memory from before this answer for the comparison.
        ReviewCard early = card;
        QVERIFY(ReviewCards::Answer(early, Fsrs::Good, Today()));
        QVERIFY(early.memory.stability >= card.memory.stability);
        QVERIFY(early.due > Today().toJulianDay());
        const ReviewTotals totals = ReviewCards::Totals();
        // Both answers were Good, hence the full recall rate; the SetCard calls do not count as
        // answers.
        QCOMPARE(totals.answers, 2);
        QCOMPARE(totals.RecallRate(), 1.0);
    }

    // A row that does not read as a card's state is left out and counted, the rest still come.
    void damagedRowsAreSkipped_data()
    {
        // Each row is the SET part of an SQL UPDATE. Where a range is tested the other value is
        // kept valid, such as difficulty 5 beside stability -3, so one fault alone has to be
        // noticed.
        QTest::addColumn<QString>("update");
        QTest::newRow("due is text") << "due = 'soon'";
        QTest::newRow("stability below 0") << "stability = -3, difficulty = 5";
        QTest::newRow("stability not a number") << "stability = 'x'";
        QTest::newRow("difficulty past 10") << "stability = 4, difficulty = 99";
        QTest::newRow("reps is a blob") << "reps = x'00ff'";
    }

    void damagedRowsAreSkipped()
    {
        QFETCH(QString, update);
        const qint64 good = AddNote(kCid, 10, "fine");
        const qint64 bad = AddNote(kCid, 20, "damaged");
        // Creates the stored row. Without it the UPDATE would match nothing and still succeed.
        QVERIFY(ReviewCards::SetCard(bad, true, Today()));
        QVERIFY(QSqlQuery().exec(QString("UPDATE review_cards SET %1 WHERE note = %2").arg(update).arg(bad)));
        // Starts at -1 so that a Due() which never sets the count fails the check.
        int damaged = -1;
        const QList<ReviewCard> due = ReviewCards::Due(Today(), &damaged);
        QCOMPARE(damaged, 1);
        QCOMPARE(due.size(), 1);
        QCOMPARE(due.first().note.id, good);
        ReviewCards::All(&damaged);
        // The variable still held 1 from Due(), so a count added on top would show as 2.
        QCOMPARE(damaged, 1);
    }

    // A database from before review cards gains their tables and the study log at the next
    // start and keeps everything else as it was.
    void oldDatabaseGainsTheTables()
    {
        const qint64 note = AddNote(kCid, 10, "kept");
        // Stands for the data that has nothing to do with reviews and must come through untouched.
        QVERIFY(QSqlQuery().exec("INSERT INTO metas (id, key, num) VALUES (x'01', 0, 42)"));
        for (const char *table : {"review_cards", "review_answers", "study_log"})
            QVERIFY(QSqlQuery().exec(QString("DROP TABLE %1").arg(table)));
        Database::Close();
        QVERIFY(boot->startup.Prepare());
        const QStringList tables = QSqlDatabase::database().tables();
        for (const char *table : {"review_cards", "review_answers", "study_log"})
            QVERIFY2(tables.contains(table), table);
        // Created after Prepare() so that it uses the reopened connection, not the closed one.
        QSqlQuery kept;
        QVERIFY(kept.exec("SELECT num FROM metas WHERE id = x'01'") && kept.next());
        QCOMPARE(kept.value(0).toInt(), 42);
        QCOMPARE(Notes::Course(kLid, kCid).size(), 1);
        // The card row went with the dropped table, yet the note is due, because its text alone
        // makes it a card.
        QCOMPARE(ReviewCards::Due(Today()).first().note.id, note);
    }

    // A review table under its name but without its key, or of other columns, made every answer
    // and every write of the log fail unseen: the next start rebuilds it, keeping what it held in
    // the columns both shapes have, and writes work again.
    void tablesOfAnotherShapeAreRebuilt_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("review_cards without its key")
            << "CREATE TABLE review_cards (note INTEGER, card INTEGER, due INTEGER, last INTEGER, "
               "stability REAL, difficulty REAL, reps INTEGER, lapses INTEGER)";
        QTest::newRow("review_answers of other columns") << "CREATE TABLE review_answers (id INTEGER, rating TEXT)";
        QTest::newRow("study_log without its key")
            << "CREATE TABLE study_log (day INTEGER, lid BLOB, cid BLOB, mid BLOB, learner REAL, media REAL, "
               "silence REAL)";
    }
    void tablesOfAnotherShapeAreRebuilt()
    {
        QFETCH(QString, damage);
        const qint64 unmarked = AddNote(kCid, 10, "not a card");
        const qint64 card = AddNote(kCid, 20, "a card");
        const QDate today = Today();
        // A choice that shows whether rows survive: if this one were lost, the note's text would
        // make it a card again.
        QVERIFY(ReviewCards::SetCard(unmarked, false, today));
        QVERIFY(StudyLog::Add({today, kLid, kCid, kItem, 60, 90, 0}));
        // The third word of the statement is the table's name: "CREATE TABLE study_log (day ..."
        // gives "study_log".
        const QString table = damage.section(' ', 2, 2);
        // The rows are parked in a helper table, since the name must be free before the damaged
        // shape can be created under it.
        QVERIFY(QSqlQuery().exec(QString("CREATE TABLE old AS SELECT * FROM %1").arg(table)));
        QVERIFY(QSqlQuery().exec("DROP TABLE " + table));
        QVERIFY(QSqlQuery().exec(damage));
        // The copy goes by column position, which fits the two shapes that lack just the key. The
        // other shape has different columns, and no answers were given that could be lost.
        if (table != "review_answers")
            QVERIFY(QSqlQuery().exec(QString("INSERT INTO %1 SELECT * FROM old").arg(table)));
        QVERIFY(QSqlQuery().exec("DROP TABLE old"));
        Database::Close();
        QVERIFY(boot->startup.Prepare());

        QVERIFY(!ReviewCards::IsCard(unmarked, "not a card"));
        QCOMPARE(StudyLog::All().size(), 1);
        QCOMPARE(StudyLog::All().first().learner, 60.0);
        // The same day, course and item again: the log has to add to the existing row, 60 + 30 =
        // 90, not start a second one.
        QVERIFY(StudyLog::Add({today, kLid, kCid, kItem, 30, 30, 0}));
        QCOMPARE(StudyLog::All().first().learner, 90.0);
        WallClock::Set(WallClock::Now().addDays(1));
        ReviewCard due = ReviewCards::Due(Today()).first();
        QCOMPARE(due.note.id, card);
        QVERIFY(ReviewCards::Answer(due, Fsrs::Good, Today()));
        // Writes over a note that already has a row, which exercises the restored key of
        // review_cards.
        QVERIFY(ReviewCards::SetCard(unmarked, true, Today()));
        QCOMPARE(ReviewCards::Totals().answers, 1);
    }

    // The study clock counts only the time played, on the clock tests move.
    void studyClockCountsPlayingOnly()
    {
        StudyClock clock;
        clock.Run(true);
        WallClock::Set(WallClock::Now().addSecs(30));
        clock.Run(false);
        WallClock::Set(WallClock::Now().addSecs(100));
        clock.Run(true);
        WallClock::Set(WallClock::Now().addSecs(12));
        // Take() includes the stretch still running: 30 s before the pause and 12 s after it make
        // 42, and the 100 s of pause are left out.
        const double first = clock.Take();
        QVERIFY2(qAbs(first - 42) < 0.5, qPrintable(QString::number(first)));
        WallClock::Set(WallClock::Now().addSecs(-500));
        // Take() also starts the count afresh, so the 42 s do not come back, and a clock set back
        // 500 s while running must not give a negative time.
        const double back = clock.Take();
        QVERIFY(back >= 0 && back < 0.5);
    }

    // An empty library has figures of nothing: thirty empty days, no streak, no answers.
    void figuresOfAnEmptyLibrary()
    {
        const StudyFigures figures = StudyFigures::Read(Today());
        QVERIFY(figures.Empty());
        // The days are present as zeros; an empty vector would not do.
        QCOMPARE(figures.minutes, QVector<double>(StudyFigures::kDays, 0));
        QCOMPARE(figures.streak, 0);
        // With no answers the rate has to be a plain 0, not the NaN that 0 / 0 would give.
        QCOMPARE(figures.recallRate, 0.0);
        QCOMPARE(figures.speedSaved, 0.0);
    }

    // The log adds up per day and item; the figures take the last thirty days, the streak and
    // the time saved.
    void figuresOfTheLog()
    {
        const QDate today = Today();
        // Days 0 to 2 form the streak, day 3 is the gap that ends it, and day 40 lies outside the
        // thirty days of minutes.
        for (int day : {0, 1, 2, 4, 40})
            QVERIFY(StudyLog::Add({today.addDays(-day), kLid, kCid, kItem, 600, 900, 60}));
        QVERIFY(StudyLog::Add({today, kLid, kCid, kItem, 60, 60, 0}));
        // Six additions make five rows, because the one above falls on the same day and item as
        // day 0.
        QCOMPARE(StudyLog::All().size(), 5);
        const StudyFigures figures = StudyFigures::Read(today);
        // The last entry is today: 600 + 60 = 660 s, or 11 minutes. Index kDays - 5 is therefore
        // four days ago and kDays - 4 the day without study.
        QCOMPARE(figures.minutes.last(), 11.0);
        QCOMPARE(figures.minutes[StudyFigures::kDays - 5], 10.0);
        QCOMPARE(figures.minutes[StudyFigures::kDays - 4], 0.0);
        QCOMPARE(figures.streak, 3);
        // The totals cover the whole log, day 40 included: 5 * 600 + 60 = 3060.
        QCOMPARE(figures.learnerSeconds, 3060.0);
        QCOMPARE(figures.silenceSaved, 300.0);
        // Media time is 5 * 900 + 60 = 4560 s. Taking off the time spent and the silence skipped
        // leaves 1200 s saved by speed, so silence is not counted twice.
        QCOMPARE(figures.speedSaved, 4560.0 - 3060.0 - 300.0);
        // Before today's study the streak still counts up to yesterday.
        QCOMPARE(StudyFigures::Read(today.addDays(1)).streak, 3);
        // Two days after the last study a full day was missed, so the streak is gone.
        QCOMPARE(StudyFigures::Read(today.addDays(2)).streak, 0);
    }

    // Exports: CSV fields quoted where they must be; the flash-card text keeps one card per
    // line whatever the note holds, with the link to its moment.
    void exportsReadBack()
    {
        // The name is read from the JSON in info. It holds a comma and quotes, which need care in
        // both CSV and HTML.
        QVERIFY(QSqlQuery().exec(QString("INSERT INTO courses (lid, cid, info) VALUES (x'%1', x'%2', "
                                         "'{\"name\":\"Drawing, \\\"basics\\\"\"}')")
                                     .arg(QString(kLid.toHex()), QString(kCid.toHex()))));
        AddNote(kCid, 75, "tab\there, line\nbreak <b>not bold</b> \"quoted\"");
        const QList<ReviewCard> cards = ReviewCards::All();
        const QHash<QByteArray, QString> names = ReviewExport::CourseNames();
        const QString csv = ReviewExport::CardsCsv(cards, names);
        // Rows end in CR LF while the note's own line break is a bare LF, so this split keeps the
        // quoted field whole: one header and one card.
        const QStringList rows = csv.split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows[1].startsWith("\"Drawing, \"\"basics\"\"\",0a0b0c0d0e0f101112131415-a0b0c0d0e0f0010203040506,3,Shapes,01:15,"
                                   "\"tab\there, line\nbreak <b>not bold</b> \"\"quoted\"\"\","));
        QVERIFY(rows[1].endsWith(",kaverlon:0a0b0c0d0e0f101112131415-a0b0c0d0e0f0010203040506?item=00112233445566778899aab1&t=75"));
        const QStringList lines = ReviewExport::CardsText(cards, names).split('\n', Qt::SkipEmptyParts);
        // Three lines come before the card, so the card is at index 3 and its line break has not
        // made a fifth line.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QString("#separator:tab"));
        const QStringList fields = lines[3].split('\t');
        // The tab inside the note has to become a space, or there would be three fields instead of
        // a front and a back.
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields[0], QString("01:15 3. Shapes<br>Drawing, &quot;basics&quot;"));
        // The line break turns into a br tag and the note's own markup is escaped, so it shows as
        // typed text.
        QVERIFY(fields[1].startsWith("tab here, line<br>break &lt;b&gt;not bold&lt;/b&gt; &quot;quoted&quot;<br><a href="));
        // 12.34 and 1 show the format of one decimal, 12.3 and 1.0.
        QVERIFY(StudyLog::Add({Today(), kLid, kCid, kItem, 12.34, 24.5, 1}));
        QCOMPARE(ReviewExport::StudyCsv(StudyLog::All(), names).split("\r\n")[1],
                 Today().toString(Qt::ISODate) + ",\"Drawing, \"\"basics\"\"\",0a0b0c0d0e0f101112131415-"
                                                 "a0b0c0d0e0f0010203040506,00112233445566778899aab1,12.3,24.5,1.0");
    }
};

QTEST_MAIN(TestReview)
#include "test_review.moc"

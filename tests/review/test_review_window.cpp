#include "appboot.h"
#include "clipentry.h"
#include "enginerig.h"
#include "part.h"

#include "app/win.h"
#include "base/digits.h"
#include "base/configs.h"
#include "base/notes.h"
#include "base/wallclock.h"
#include "engine/decoder.h"
#include "library/scourses.h"
#include "library/sreview.h"
#include "library/sstudy.h"
#include "library/wcard.h"
#include "library/wcourse.h"
#include "library/wmedia.h"
#include "library/wside.h"
#include "playback/playback.h"
#include "player/mnote.h"
#include "player/wmain.h"
#include "review/reviewcards.h"
#include "review/studylog.h"
#include "widgets/bbutton.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtCharts/QBarSet>
#include <QtCharts/QBarSeries>
#include <QtCharts/QChartView>
#include <QtTest>
#include <memory>

static const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
static const QByteArray kCid = QByteArray::fromHex("a0b0c0d0e0f0010203040506");
static const QByteArray kQuietId = QByteArray::fromHex("00112233445566778899aacc");

static QDate Today() { return WallClock::Now().date(); }

static qint64 AddNote(const QByteArray &item, int number, const QString &title, int seconds, const QString &text,
                      const QByteArray &cid = kCid)
{
    Note note;
    note.item = item;
    note.number = number;
    note.title = title;
    note.seconds = seconds;
    note.text = text;
    return Notes::Add(kLid, cid, note);
}

// The Review and Study panes through the real window: a card replayed as a loop in its course
// (opened from the library when another is open or none), shown and answered by keys, cards
// that cannot be played, the note editor's check, the due counts of the courses list, and the
// study log against a scripted playback.
class TestReviewWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;
    QTemporaryDir folder;
    std::unique_ptr<Win> win;

    // The library's one course: the committed two-second clip and, when given, more entries.
    void StoreCourse(QJsonArray data)
    {
        const QJsonObject clip = ClipEntry(QDir(folder.path()));
        QVERIFY(!clip.isEmpty());
        data.prepend(clip);
        QSqlQuery query;
        query.prepare("REPLACE INTO courses (lid, cid, info, data, path, sync, last) VALUES (?, ?, ?, ?, ?, 0, 1)");
        query.addBindValue(kLid);
        query.addBindValue(kCid);
        query.addBindValue(QString("{\"name\":\"Drawing\"}"));
        query.addBindValue(QJsonDocument(data).toJson(QJsonDocument::Compact));
        query.addBindValue(folder.path());
        QVERIFY(query.exec());
    }

    static QByteArray Clip() { return QByteArray::fromHex(kClipId.toLatin1()); }
    SReview *Pane() const { return Part<SReview>(win.get()); }

private slots:
    void initTestCase()
    {
        boot = std::make_unique<AppBoot>();
        CONFS->pcont = false;
        QVERIFY(folder.isValid());
    }

    void init()
    {
        WallClock::Reset();
        for (const char *table : {"notes", "review_cards", "review_answers", "study_log", "courses", "watched"})
            QSqlQuery().exec(QString("DELETE FROM %1").arg(table));
        win = std::make_unique<Win>();
        win->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(win.get()));
    }

    void cleanup() { win.reset(); }
    void cleanupTestCase() { boot.reset(); }

    // A card due today opens its course (the service is out of reach: the stored document),
    // replays its moment as a loop clipped to the item, shows its text on Space only and is
    // scheduled by 3 (Good), its next date listed; the pane then says nothing is due.
    void cardReplaysShowsAndAnswers()
    {
        StoreCourse({});
        AddNote(Clip(), 1, "Two seconds", 1, "the key idea");
        win->side->Home();
        const QList<WCourse *> rows = win->findChildren<WCourse *>();
        QCOMPARE(rows.size(), 1);
        QVERIFY(rows.first()->accessibleDescription().contains("1 review card due today"));

        win->side->reviewButton->click();
        SReview *pane = Pane();
        QVERIFY(pane->isVisible());
        QVERIFY(pane->Current());
        QCOMPARE(pane->Current()->place.course, QString("Drawing"));
        QTRY_VERIFY_WITH_TIMEOUT(win->Open()->IsOpen() && win->media, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(win->Controller()->LoopTo() == 2.0, 10000);
        QCOMPARE(win->Controller()->LoopFrom(), 0.0);
        QVERIFY(pane->isVisible());

        auto *text = pane->Current()->findChild<QLabel *>("notetext");
        QVERIFY(text->isHidden());
        QTest::keyClick(win.get(), Qt::Key_3);
        QVERIFY(ReviewCards::Totals().answers == 0);
        QTest::keyClick(win.get(), Qt::Key_Space);
        QVERIFY(text->isVisible());
        QCOMPARE(text->text(), QString("the key idea"));
        QTest::keyClick(win.get(), Qt::Key_3);
        QCOMPARE(ReviewCards::Totals().answers, 1);
        QCOMPARE(pane->Left(), 0);
        QVERIFY(!pane->Current());
        const QList<ReviewCard> cards = ReviewCards::All();
        QCOMPARE(cards.first().due, Today().toJulianDay() + 3);
        QStringList lines;
        for (QLabel *label : pane->findChildren<QLabel *>())
            lines << label->text();
        QVERIFY(lines.join('|').contains("Next review: " + Digits::Date(Today().addDays(3), QLocale::ShortFormat)));
        QVERIFY(lines.join('|').contains("No cards are due today."));
        QVERIFY(win->side->reviewButton->accessibleName() == "Review");
    }

    // Cards whose item left the course or whose course left the library say so, cannot be
    // replayed, and are skipped with S to the end of the queue; a note at 0:00 loops from 0.
    void cardsThatCannotPlay()
    {
        StoreCourse({});
        AddNote(QByteArray(12, 'r'), 2, "An interview taken out", 30, "gone from the course");
        AddNote(Clip(), 1, "Two seconds", 5, "in a course no longer in the library", QByteArray(12, 'x'));
        win->side->ShowReview();
        SReview *pane = Pane();
        QCOMPARE(pane->Left(), 2);
        QStringList problems;
        for (int i = 0; i < 2; ++i) {
            WCard *card = pane->Current();
            QVERIFY(card->place.state != CardPlace::Playable);
            auto *problem = card->findChild<QLabel *>("problem");
            QVERIFY(problem->isVisible());
            problems << problem->text();
            QVERIFY(!card->findChildren<QPushButton *>().first()->isEnabled());
            QTest::keyClick(win.get(), Qt::Key_S);
        }
        problems.sort();
        QCOMPARE(problems, QStringList({"The course no longer has this item.", "This course is no longer in the library."}));
        QCOMPARE(pane->Left(), 2);
        QVERIFY(!win->media);
    }

    // With text typed the editor's check turns on by itself; a bare mark stays no card unless
    // checked. A new card is due from tomorrow.
    void editorCheckMakesCards()
    {
        StoreCourse({});
        win->Open()->Begin(kLid, kCid);
        win->side->Course(win->Open()->Lid(), win->Open()->Cid(), QDir(folder.path()), QJsonObject{{"name", "Drawing"}}, QJsonArray{ClipEntry(QDir(folder.path()))},
                          QJsonObject());
        win->Start(win->side->Media(Clip()));
        QTRY_VERIFY_WITH_TIMEOUT(win->Controller()->Playing(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(win->Controller()->Position() >= 1, 5000);
        win->Toggle();
        auto *editor = Part<MNote>(win.get());
        auto *check = Part<QCheckBox>(editor);
        auto *field = Part<QLineEdit>(editor);
        const auto open = [this] {
            win->AddNote();
            return win->main->EditingNote();
        };
        QVERIFY(open());
        QVERIFY(!check->isChecked());
        QTest::keyClicks(field, "a card");
        QVERIFY(check->isChecked());
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(open());
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(open());
        check->click();
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(open());
        QTest::keyClicks(field, "not a card");
        check->click();
        QTest::keyClick(field, Qt::Key_Return);
        QList<bool> cards;
        for (const Note &note : Notes::Course(kLid, kCid))
            cards << ReviewCards::IsCard(note.id, note.text);
        QCOMPARE(cards.count(true), 2);
        QCOMPARE(ReviewCards::Due(Today()).size(), 0);
        QCOMPARE(ReviewCards::Due(Today().addDays(1)).size(), 2);
    }

    // A scripted run over 8 s of tone and quiet with the quiet sped up, at 1.5x, with a seek
    // back: the log's learner time is within 1 % of the time the window played, and the media it
    // covered is what was played of the item.
    void studyLogAddsUp()
    {
        const QString quiet = Media::QuietClip();
        QVERIFY(!quiet.isEmpty());
        const QString file = QDir(folder.path()).filePath(QString(kQuietId.toHex()) + ".qiro");
        QFile::remove(file);
        QVERIFY(QFile::copy(quiet, file));
        const QJsonObject entry{{"_id", QString(kQuietId.toHex())}, {"type", "aud"}, {"stat", 1}, {"name", "Quiet"},
                                {"time", 8000}, {"size", QJsonArray{double(QFileInfo(file).size()), 0}},
                                {"cdn", QJsonArray{0, 0}}};
        win->Open()->Begin(kLid, kCid);
        win->side->Course(win->Open()->Lid(), win->Open()->Cid(), QDir(folder.path()), QJsonObject{{"name", "Quiet"}}, QJsonArray{entry}, QJsonObject());
        win->Controller()->SetSkipSilence(true);
        win->Controller()->SetRateStep(10); // 1.5x
        // The time the window plays, measured here from its own state changes.
        QElapsedTimer clock;
        qint64 played = 0;
        bool wasPlaying = false;
        QObject watch;
        connect(win.get(), &Win::Changed, &watch, [&] {
            const bool now = win->Controller()->Playing() && win->Current();
            if (now && !wasPlaying)
                clock.start();
            else if (!now && wasPlaying)
                played += clock.nsecsElapsed();
            wasPlaying = now;
        });
        win->Start(win->side->Media(kQuietId));
        QTRY_VERIFY_WITH_TIMEOUT(win->Controller()->Playing(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(win->Controller()->Position() >= 4, 10000);
        win->Jump(1);
        QTRY_VERIFY_WITH_TIMEOUT(win->Controller()->Position() >= 3 && win->Controller()->Position() < 4, 10000);
        win->Toggle();
        QTest::qWait(300);
        win->Toggle();
        QTRY_VERIFY_WITH_TIMEOUT(!win->Controller()->Playing(), 20000);
        win->Stop(false, false);
        win->Controller()->SetSkipSilence(false);
        double learner = 0;
        double media = 0;
        double silence = 0;
        for (const StudyLog::Entry &logged : StudyLog::All()) {
            QCOMPARE(logged.item, kQuietId);
            QCOMPARE(logged.day, Today());
            learner += logged.learner;
            media += logged.media;
            silence += logged.silence;
        }
        const double seconds = played / 1e9;
        qInfo("study log: learner %.3f s, played %.3f s (%.2f %%), media %.0f s, silence saved %.2f s", learner,
              seconds, 100 * (learner - seconds) / seconds, media, silence);
        QVERIFY(seconds > 3);
        QVERIFY2(qAbs(learner - seconds) <= 0.01 * seconds, qPrintable(QString::number(learner)));
        // 0-4 s, then from the seek's landing (the key frame at or before 1 s) to the end.
        QVERIFY(media >= 11 && media <= 13);
        QVERIFY(silence > 0);
    }

    // Thirty days of study in the Study pane: a bar a day with the minutes logged, today last
    // left to right; an empty library draws its plots empty.
    void studyPanePlotsTheDays()
    {
        for (int day = 0; day < 30; ++day)
            QVERIFY(StudyLog::Add({Today().addDays(-day), kLid, kCid, Clip(), 60.0 * (day + 1), 90.0 * (day + 1), 0}));
        win->side->studyButton->click();
        SStudy *pane = Part<SStudy>(win.get());
        QVERIFY(pane->isVisible());
        QCOMPARE(pane->charts.size(), 3);
        auto *bars = qobject_cast<QtCharts::QBarSeries *>(pane->charts.first()->chart()->series().first());
        QtCharts::QBarSet *set = bars->barSets().first();
        QCOMPARE(set->count(), 30);
        QCOMPARE(set->at(29), 1.0);
        QCOMPARE(set->at(0), 30.0);
        QSqlQuery().exec("DELETE FROM study_log");
        pane->Fill();
        QCOMPARE(qobject_cast<QtCharts::QBarSeries *>(pane->charts.first()->chart()->series().first())
                     ->barSets().first()->sum(),
                 0.0);
    }
};

QTEST_MAIN(TestReviewWindow)
#include "test_review_window.moc"

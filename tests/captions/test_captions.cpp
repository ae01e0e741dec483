/*
 * Takes captions from raw bytes through reading, writing back, lookup by time, following a clock
 * and searching, without any window. Input is written inline, and vtt() or the test itself
 * supplies the header. The reader's tracks are flattened by summary() into one line, so a whole
 * file can be compared as a string. Tests with rows get them from the function of the same name
 * ending in _data, which Qt Test runs first. Time is a plain number throughout: the follower reads
 * a local variable as its clock, so no test has to wait.
 */
#include "captions/captionfile.h"
#include "captions/captionfollower.h"
#include "captions/captionreader.h"
#include "captions/captionwriter.h"
#include "captions/cuetext.h"
#include "captions/transcriptsearch.h"

#include <QJsonArray>
#include <QtTest>

namespace {
// A track in short: per cue "start-end |speaker|text|runs line", cues apart by " ; ", with '\n'
// in a text written as "/" and runs as from+length:style.
QString summary(const CaptionTrack &track)
{
    QStringList cues;
    for (const Cue &cue : track.Cues()) {
        QStringList runs;
        for (const CueRun &run : cue.runs)
            runs << QStringLiteral("%1+%2:%3").arg(run.from).arg(run.length).arg(run.style);
        QString text = cue.text;
        text.replace(QChar('\n'), QChar('/'));
        // Stays empty for a cue without a line setting; otherwise it reads like " L-2" for a
        // number or " L10%" for a percentage.
        QString line;
        if (cue.line.kind == CueLine::Number)
            line = QStringLiteral(" L%1").arg(cue.line.value);
        else if (cue.line.kind == CueLine::Percent)
            line = QStringLiteral(" L%1%").arg(cue.line.value);
        // The strings go in through one arg() call, which replaces them in a single pass. Chained
        // calls would take a "%1" inside a cue's text for a placeholder.
        cues << QStringLiteral("%1-%2 |%3|%4|%5%6").arg(cue.start).arg(cue.end).arg(cue.speaker, text, runs.join(','), line);
    }
    return cues.join(QStringLiteral(" ; "));
}

QByteArray vtt(const char *body)
{
    return QByteArray("WEBVTT\n\n") + body;
}
}

class TestCaptions : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void times_data();
    void times();
    void longCueIsCut();
    void cuesAtTimes_data();
    void cuesAtTimes();
    void followsTheMediaClock_data();
    void followsTheMediaClock();
    void searchFolds_data();
    void searchFolds();
    void trackNames_data();
    void trackNames();
    void languagesFromDocument();
};

void TestCaptions::reads_data()
{
    QTest::addColumn<QByteArray>("file");
    // With a length of 0 no cue is cut or left out for its time: the first row keeps one that
    // starts after an hour.
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QString>("cues");
    QTest::addColumn<int>("faults");

    QTest::newRow("webvtt") << vtt("00:01.000 --> 00:04.500\nHello\nthere\n\n01:00:00.000 --> 01:00:02.000\nLate\n")
                            << qint64(0) << "1000-4500 ||Hello/there| ; 3600000-3602000 ||Late|" << 0;
    // The fraction is read as decimals, so "3,5" is 3500 ms and not 3005. The counting lines of
    // SRT are dropped as identifiers.
    QTest::newRow("srt, BOM and CRLF")
        << QByteArray("\xEF\xBB\xBF" "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\n\r\n2\r\n00:00:03,5 --> 00:00:04,000\r\nTwo\r\n")
        << qint64(0) << "1000-2000 ||One| ; 3500-4000 ||Two|" << 0;
    // The arrow inside the note must neither start a cue nor count as a fault.
    QTest::newRow("identifiers, notes, style, header lines")
        << QByteArray("WEBVTT - a course\nKind: captions\n\nNOTE written by hand\n--> not a cue\n\nSTYLE\n::cue { color: red }\n\n"
                      "intro\n00:00.000 --> 00:01.000\nHi\n")
        << qint64(0) << "0-1000 ||Hi|" << 0;
    QTest::newRow("overlapping cues both kept")
        << vtt("00:01.000 --> 00:05.000\nLong\n\n00:02.000 --> 00:03.000\nShort\n") << qint64(0)
        << "1000-5000 ||Long| ; 2000-3000 ||Short|" << 0;
    // Sorting repairs the order, but the file is still reported with one fault.
    QTest::newRow("out of order: put in order")
        << vtt("00:05.000 --> 00:06.000\nSecond\n\n00:01.000 --> 00:02.000\nFirst\n") << qint64(0)
        << "1000-2000 ||First| ; 5000-6000 ||Second|" << 1;
    // The first cue is cut from 12000 to 10000. The second starts exactly at the end, where
    // nothing is left to show, so it goes. Each counts as a fault.
    QTest::newRow("past the item's end: left out or cut")
        << vtt("00:08.000 --> 00:12.000\nCut\n\n00:10.000 --> 00:11.000\nGone\n") << qint64(10000)
        << "8000-10000 ||Cut|" << 2;
    // Runs count in the text with the styling tags already removed: "it" is 0+2 and "bu" is 3+2.
    // Styles combine as bits, so nested b and u give the single run of style 6.
    QTest::newRow("markup: i b u styled, script and font shown as text")
        << vtt("00:00.000 --> 00:01.000\n<i>it</i> <b><u>bu</u></b> <script>alert(1)</script> <font color=red>r</font>\n")
        << qint64(0) << "0-1000 ||it bu <script>alert(1)</script> <font color=red>r</font>|0+2:1,3+2:6" << 0;
    // The first voice names the speaker, without its class; the later one is dropped and its text
    // kept. Entities are decoded without being read as tags again, so the escaped i ends up as
    // visible text.
    QTest::newRow("voices, classes, karaoke, entities")
        << vtt("00:00.000 --> 00:01.000\n<v.loud Anna Li>Tom &amp; <c.yellow>Jerry</c> <00:00.500>&lt;i&gt; &#x41;\n<v Bob>Next\n")
        << qint64(0) << "0-1000 |Anna Li|Tom & Jerry <i> A/Next|" << 0;
    // Only a whole number or a percentage is kept as a line. 1.5 is ignored without a fault, and
    // so is the alignment after the comma.
    QTest::newRow("line settings kept")
        << vtt("00:00.000 --> 00:01.000 align:start line:-2\nA\n\n00:01.000 --> 00:02.000 line:10%,end\nB\n\n"
               "00:02.000 --> 00:03.000 line:1.5\nC\n")
        << qint64(0) << "0-1000 ||A| L-2 ; 1000-2000 ||B| L10% ; 2000-3000 ||C|" << 0;
    // A lone E9 byte is not valid UTF-8 but is é in Latin-1. The switch of encoding is the one
    // fault.
    QTest::newRow("not UTF-8: read as Latin-1") << vtt("00:00.000 --> 00:01.000\ncaf\xe9\n") << qint64(0)
                                                 << QString::fromUtf8("0-1000 ||café|") << 1;
    // One fault each for A, B and C: an unreadable end, an end before the start, and seconds above
    // 59. D shows that reading goes on after a bad cue.
    QTest::newRow("bad times and a cue ending before it starts")
        << vtt("00:00.000 --> soon\nA\n\n00:03.000 --> 00:02.000\nB\n\n00:61.000 --> 00:62.000\nC\n\n00:04.000 --> 00:05.000\nD\n")
        << qint64(0) << "4000-5000 ||D|" << 3;
    // A timing line ends the cue above it even without a blank line. A line holding nothing but
    // tags disappears, and the spaces after B are trimmed.
    QTest::newRow("no blank line between cues, empty lines of markup dropped")
        << vtt("00:00.000 --> 00:01.000\nA\n00:01.000 --> 00:02.000\n<i></i>\nB  \n") << qint64(0)
        << "0-1000 ||A| ; 1000-2000 ||B|" << 0;
    // Something that is not captions is a fault, while an empty file is simply a track without
    // cues.
    QTest::newRow("not captions at all") << QByteArray("<html><body>404</body></html>") << qint64(0) << "" << 1;
    QTest::newRow("empty") << QByteArray() << qint64(0) << "" << 0;
}

// Every file reads to the cues it holds, and what the writer makes of them reads back the same,
// without a fault.
void TestCaptions::reads()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, length);
    QFETCH(QString, cues);
    QFETCH(int, faults);
    CaptionReader reader(length);
    const CaptionTrack track = reader.Read(file);
    QCOMPARE(summary(track), cues);
    QVERIFY2(reader.Faults().size() == faults, qPrintable(reader.FirstFault()));

    const QByteArray written = CaptionWriter::WebVtt(track);
    // No length is needed the second time, since the cues were already cut by the first reading.
    // Even rows that began with faults must now read without one, as the writer puts out the
    // repaired track.
    CaptionReader again;
    QCOMPARE(summary(again.Read(written)), cues);
    QVERIFY2(again.Faults().isEmpty(), qPrintable(again.FirstFault() + "\n" + written));
}

void TestCaptions::times_data()
{
    QTest::addColumn<QString>("text");
    // -1 marks a text that is refused as a time.
    QTest::addColumn<qint64>("ms");

    QTest::newRow("hours") << "100:00:00.000" << qint64(360000000);
    // 3600000 + 120000 + 3000 + 400: fields may be shorter than two digits, and ".4" is 400 ms.
    QTest::newRow("short fields") << "1:02:03.4" << qint64(3723400);
    QTest::newRow("comma") << " 00:00:01,5 " << qint64(1500);
    // The fraction is required, so this is refused rather than read as 1000 ms.
    QTest::newRow("no fraction") << "00:00:01" << qint64(-1);
    QTest::newRow("no minutes") << "01.000" << qint64(-1);
    QTest::newRow("empty field") << "00::01.000" << qint64(-1);
    QTest::newRow("negative") << "-1:00.000" << qint64(-1);
    QTest::newRow("too many hours") << "123456:00:00.000" << qint64(-1);
}

void TestCaptions::times()
{
    QFETCH(QString, text);
    QFETCH(qint64, ms);
    QCOMPARE(CaptionReader::Time(text), ms);
}

void TestCaptions::longCueIsCut()
{
    const QByteArray huge(100000, 'x');
    CaptionReader reader;
    // The b tag is never closed, so its run can only end where the text is cut.
    const CaptionTrack track = reader.Read(vtt("00:00.000 --> 00:01.000\n<b>") + huge + "\n\n00:01.000 --> 00:02.000\nafter\n");
    QCOMPARE(track.Size(), 2);
    // The one extra character is the ellipsis put at the cut. The run checked below stops before
    // it, at kMostCharacters.
    QCOMPARE(track.At(0).text.size(), CueText::kMostCharacters + 1);
    QVERIFY(track.At(0).text.endsWith(QChar(0x2026)));
    QCOMPARE(track.At(0).runs.size(), 1);
    QCOMPARE(track.At(0).runs[0].length, CueText::kMostCharacters);
    // The cut costs only the rest of its own cue: the next one is read whole, and the cut is the
    // only fault.
    QCOMPARE(track.At(1).text, QStringLiteral("after"));
    QCOMPARE(reader.Faults().size(), 1);
}

void TestCaptions::cuesAtTimes_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("showing");
    // Current is the last cue to have started, whether or not it still shows, and -1 before the
    // first start. Next is the first cue starting later, or -1 when none is left.
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("next");
    // Soon after a start, Previous goes one cue back: at 3000, 1000 ms into cue 1, it gives 0. At
    // 8000, 4000 ms after cue 3 started, it gives 3 itself, so the line is heard again first.
    QTest::addColumn<int>("previous");

    // Cues: 0 [1000, 9000), 1 [2000, 3000), 2 [4000, 5000), 3 [4000, 6000), 4 [20000, 21000).
    QTest::newRow("before the first") << qint64(0) << "" << -1 << 0 << -1;
    QTest::newRow("at a start") << qint64(1000) << "0" << 0 << 1 << 0;
    QTest::newRow("overlap") << qint64(2500) << "0,1" << 1 << 2 << 0;
    QTest::newRow("end is not shown") << qint64(3000) << "0" << 1 << 2 << 0;
    // Cues 2 and 3 share a start, so going back from 3 skips 2 as well and lands on 1.
    QTest::newRow("two starting together") << qint64(4200) << "0,2,3" << 3 << 4 << 1;
    // Cue 0 is the only one on screen, but 3 started after it and stays the current one.
    QTest::newRow("long cue over later ones") << qint64(8000) << "0" << 3 << 4 << 3;
    QTest::newRow("gap keeps the line before") << qint64(15000) << "" << 3 << 4 << 3;
    QTest::newRow("last") << qint64(20500) << "4" << 4 << -1 << 3;
    QTest::newRow("after the last") << qint64(99000) << "" << 4 << -1 << 4;
}

void TestCaptions::cuesAtTimes()
{
    QFETCH(qint64, ms);
    QFETCH(QString, showing);
    QFETCH(int, current);
    QFETCH(int, next);
    QFETCH(int, previous);
    CaptionReader reader;
    // The cue that comes last in time is written first, so the numbers in the rows hold only if
    // the track is sorted by start.
    const CaptionTrack track = reader.Read(vtt("00:20.000 --> 00:21.000\ne\n\n00:01.000 --> 00:09.000\na\n\n"
                                               "00:02.000 --> 00:03.000\nb\n\n00:04.000 --> 00:05.000\nc\n\n"
                                               "00:04.000 --> 00:06.000\nd\n"));
    QStringList shown;
    for (int i : track.Showing(ms))
        shown << QString::number(i);
    QCOMPARE(shown.join(','), showing);
    QCOMPARE(track.Current(ms), current);
    QCOMPARE(track.Next(ms), next);
    QCOMPARE(track.Previous(ms), previous);
}

void TestCaptions::followsTheMediaClock_data()
{
    QTest::addColumn<double>("rate");
    QTest::newRow("1.0x") << 1.0;
    QTest::newRow("4.0x") << 4.0;
}

// The follower looks at the clock again when the next cue edge falls due at the rate playing, and
// meets loops and seeks at the look its owner asks for.
void TestCaptions::followsTheMediaClock()
{
    QFETCH(double, rate);
    // A negative time tells the follower that the clock has nothing to say yet.
    qint64 now = -1;
    // The clock is captured by reference, so setting now moves the time. The test calls Follow()
    // itself where a timer would, and never runs the event loop.
    CaptionFollower follower([&now] { return now; });
    QSignalSpy changed(&follower, &CaptionFollower::Changed);
    follower.SetTrack(CaptionReader().Read(vtt("00:01.000 --> 00:02.000\na\n\n00:02.000 --> 00:03.000\nb\n\n"
                                                "00:10.000 --> 00:11.000\nc\n")));
    follower.SetRunning(true, rate);
    QCOMPARE(follower.NextLookMs(), CaptionFollower::kRetryMs); // no time yet
    // Signals sent while the track was set and started are not part of the counts below.
    changed.clear();

    // Before the first cue: the next look when it starts, in wall time at this rate.
    now = 800;
    follower.Follow();
    // 200 ms of media are left until the cue at 1000: 200 ms of waiting at 1.0, 50 ms at 4.0.
    QCOMPARE(follower.NextLookMs(), int(std::ceil(200 / rate)));
    QCOMPARE(follower.Current(), -1);
    QCOMPARE(changed.count(), 0);
    // The clock has not reached the edge yet when the look comes: look again at once.
    now = 999;
    follower.Follow();
    // At 4.0 the remaining millisecond lasts 0.25 ms, which is rounded up to 1. A wait of 0 would
    // have the follower look over and over before the edge is reached.
    QCOMPARE(follower.NextLookMs(), 1);
    now = 1000;
    follower.Follow();
    QCOMPARE(follower.Showing(), QVector<int>({ 0 }));
    QCOMPARE(changed.count(), 1);
    // One cue ends where the next starts: one change.
    now = 2000;
    follower.Follow();
    QCOMPARE(follower.Showing(), QVector<int>({ 1 }));
    QCOMPARE(follower.Current(), 1);
    QCOMPARE(changed.count(), 2);
    // In a long gap the follower still looks now and then.
    now = 3000;
    follower.Follow();
    QCOMPARE(follower.Showing(), QVector<int>());
    QCOMPARE(follower.Current(), 1);
    // The next cue is 7000 ms away, or 1750 ms at 4.0. Either wait is longer than the limit, so
    // the limit is used.
    QCOMPARE(follower.NextLookMs(), CaptionFollower::kLongestSleepMs);
    // A loop's way back and a seek forward.
    now = 1500;
    follower.Follow();
    QCOMPARE(follower.Showing(), QVector<int>({ 0 }));
    now = 10900;
    follower.Follow();
    QCOMPARE(follower.Showing(), QVector<int>({ 2 }));
    // While a cue shows, its end is the edge waited for: 11000 - 10900 leaves 100 ms, or 25 ms at
    // 4.0.
    QCOMPARE(follower.NextLookMs(), int(std::ceil(100 / rate)));
    // Paused: shown as it stands, with a look now and then for a frame stepped.
    follower.SetRunning(false, rate);
    // The end of the cue is still 100 ms of media away, but a paused clock won't get there, so it
    // no longer sets the wait.
    QCOMPARE(follower.NextLookMs(), CaptionFollower::kLongestSleepMs);
    now = 11000;
    follower.Follow();
    QCOMPARE(follower.Showing(), QVector<int>());
}

void TestCaptions::searchFolds_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("hits");

    QTest::newRow("case and accents") << "CAFE" << "0";
    // Joined over the break, cue 1 reads "the loop the loop the loop". The phrase fits at 0 and
    // again at 9, yet the cue is listed once.
    QTest::newRow("across a line break, each cue once") << "the loop the" << "1";
    QTest::newRow("arabic kaf and yeh find farsi letters") << QString::fromUtf8("كتابي") << "2";
    // The cue has the joiner inside this word and the phrase does not, so it has to be dropped
    // from the cue's side as well.
    QTest::newRow("zero-width non-joiner ignored") << QString::fromUtf8("میخواهم") << "2";
    QTest::newRow("several cues") << "loop" << "1,3";
    // Folding leaves nothing of this phrase, and an empty string is contained in every cue, so it
    // needs an answer of its own.
    QTest::newRow("blank phrase finds nothing") << QString::fromUtf8(" \u200c ") << "";
    QTest::newRow("no hit") << "nothing" << "";
}

void TestCaptions::searchFolds()
{
    QFETCH(QString, phrase);
    QFETCH(QString, hits);
    CaptionReader reader;
    // The tags around the last cue are gone once it is read, so the search meets only its text.
    const TranscriptSearch search(reader.Read(QString::fromUtf8(
        "WEBVTT\n\n00:00.000 --> 00:01.000\nCafé au lait\n\n00:01.000 --> 00:02.000\nthe loop the\nloop the loop\n\n"
        "00:02.000 --> 00:03.000\nمی‌خواهم کتابی\n\n00:03.000 --> 00:04.000\n<i>Loop</i>\n").toUtf8()));
    QStringList found;
    for (int i : search.Find(phrase))
        found << QString::number(i);
    QCOMPARE(found.join(','), hits);
}

void TestCaptions::trackNames_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("named");

    QTest::newRow("en") << "en" << true;
    QTest::newRow("fa-IR") << "fa-IR" << true;
    // The language becomes part of a file name. One that could lead out of the course folder gets
    // an empty path instead of a changed one.
    QTest::newRow("parent folder") << "../../etc/passwd" << false;
    QTest::newRow("absolute") << "/tmp/x" << false;
    QTest::newRow("inner dots") << "en..x" << false;
    QTest::newRow("back slash") << "en\\x" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("too long") << QString(36, 'a') << false;
    QTest::newRow("not ASCII") << QString::fromUtf8("فا") << false;
}

void TestCaptions::trackNames()
{
    QFETCH(QString, language);
    QFETCH(bool, named);
    const QByteArray id = QByteArray::fromHex("00112233445566778899aabb");
    const QString path = CaptionFile::Path(QStringLiteral("/courses/c"), id, language);
    QCOMPARE(!path.isEmpty(), named);
    if (named)
        QCOMPARE(path, QStringLiteral("/courses/c/00112233445566778899aabb.%1.vtt").arg(language));
    // An id one byte short of 12 gives no name, however good the language is.
    QVERIFY(CaptionFile::Name(id.left(11), QStringLiteral("en")).isEmpty());
}

void TestCaptions::languagesFromDocument()
{
    // Entries that are not strings or not usable as a name are skipped without spoiling the rest,
    // and "EN" adds nothing beside "en".
    const QJsonArray field = { "en", 3, "../x", "EN", "fa", QJsonValue() };
    QCOMPARE(CaptionFile::Languages(field), QStringList({ "en", "fa" }));
    // A bare string is not taken for a list of one.
    QCOMPARE(CaptionFile::Languages(QJsonValue("en")), QStringList());
    // "fa" also matches the regional "fa-IR", which moves to the front while the others keep their
    // order. With no match, as below, the list stays as it was.
    QCOMPARE(CaptionFile::Ordered({ "en", "de", "fa-IR" }, QStringLiteral("fa")), QStringList({ "fa-IR", "en", "de" }));
    QCOMPARE(CaptionFile::Ordered({ "en", "de" }, QStringLiteral("ar")), QStringList({ "en", "de" }));
}

QTEST_GUILESS_MAIN(TestCaptions)
#include "test_captions.moc"

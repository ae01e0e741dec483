// The transcript pane from the keyboard and the mouse, the captions over the picture kept above
// the foot bar, and the course view's search through the transcripts on disk.

#include "appboot.h"

#include "captions/captionfile.h"
#include "captions/captionreader.h"
#include "library/coursetranscripts.h"
#include "library/courseindex.h"
#include "library/stranscript.h"
#include "library/transcriptview.h"
#include "library/wsaid.h"
#include "player/mcaptions.h"
#include "widgets/bbutton.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QString mmss(int seconds) { return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QChar('0')).arg(seconds % 60, 2, 10, QChar('0')); }

// A track whose cue i starts at i * 10 s.
CaptionTrack timed(int n)
{
    QByteArray file = "WEBVTT\n";
    for (int i = 0; i < n; ++i)
        file += QStringLiteral("\n%1.000 --> %2.000\n%3line %4\n")
                    .arg(mmss(i * 10), mmss(i * 10 + 5), i % 3 == 0 ? QStringLiteral("<v Ann>") : QString())
                    .arg(i)
                    .toUtf8();
    return CaptionReader().Read(file);
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
}

class TestTranscript : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;

private slots:
    void initTestCase() { boot = std::make_unique<AppBoot>(); }

    // Up, Down, Home and End move along the lines and stop the following; Enter and a click
    // choose a line; Follow goes back to the current one.
    void keyboardAndFollowing()
    {
        STranscript pane;
        pane.resize(320, 400);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        pane.SetTrack(timed(60), QString());
        QSignalSpy chosen(&pane, &STranscript::CueChosen);
        pane.SetCurrent(30);
        QVERIFY(pane.Following());
        TranscriptView *view = pane.View();
        QVERIFY(view->visualRect(view->model()->index(30, 0)).intersects(view->viewport()->rect()));
        QCOMPARE(view->model()->index(30, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("5:00, Ann, line 30"));

        view->setFocus();
        view->setCurrentIndex(view->model()->index(10, 0));
        QTest::keyClick(view, Qt::Key_Down);
        QVERIFY(!pane.Following());
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(chosen.takeFirst().at(0).toInt(), 11);
        QTest::keyClick(view, Qt::Key_End);
        QTest::keyClick(view, Qt::Key_Enter);
        QCOMPARE(chosen.takeFirst().at(0).toInt(), 59);
        QTest::keyClick(view, Qt::Key_Home);
        QTest::keyClick(view, Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(chosen.takeFirst().at(0).toInt(), 0);
        // The current line moves on while not followed: the view stays where the learner is.
        pane.SetCurrent(50);
        QVERIFY(!view->visualRect(view->model()->index(50, 0)).intersects(view->viewport()->rect()));
        for (BButton *button : pane.findChildren<BButton *>())
            if (button->text() == QStringLiteral("Follow"))
                button->click();
        QVERIFY(pane.Following());
        QVERIFY(view->visualRect(view->model()->index(50, 0)).intersects(view->viewport()->rect()));
        const QRect row = view->visualRect(view->model()->index(50, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(chosen.takeFirst().at(0).toInt(), 50);
    }

    // The search counts the lines holding the words; Enter, Shift+Enter and the arrows of the
    // field go from hit to hit, round the ends.
    void searchCountsAndSteps()
    {
        STranscript pane;
        pane.resize(320, 400);
        pane.show();
        pane.SetTrack(timed(30), QString());
        QLineEdit *field = pane.Field();
        QTest::keyClicks(field, "LINE 2");
        QCOMPARE(pane.Hits(), QVector<int>({ 2, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29 }));
        QCOMPARE(pane.Hit(), -1);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(pane.View()->currentIndex().row(), 2);
        QTest::keyClick(field, Qt::Key_Down);
        QCOMPARE(pane.View()->currentIndex().row(), 20);
        QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(field, Qt::Key_Up);
        QCOMPARE(pane.View()->currentIndex().row(), 29);
        QVERIFY(!pane.Following());
        field->setText("nothing like it");
        QVERIFY(pane.Hits().isEmpty());
        // A new track keeps the words searched, and follows again.
        field->setText("line 1");
        pane.SetTrack(timed(3), QString());
        QCOMPARE(pane.Hits(), QVector<int>({ 1 }));
        QVERIFY(pane.Following());
    }

    // Captions stay above the line they are given (the foot bar's top), whatever their number
    // and size; a cue placed at the top stays at the top.
    void captionsStayAboveTheFootBar_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("size");
        QTest::newRow("one line, small") << "00:00.000 --> 00:01.000\nHello" << 0;
        QTest::newRow("three cues, large")
            << "00:00.000 --> 00:01.000\nOne\n\n00:00.000 --> 00:01.000\nTwo\ntwo\n\n00:00.000 --> 00:01.000\n<b>Three</b>" << 2;
        QTest::newRow("a long cue wraps") << "00:00.000 --> 00:01.000\n" + QString("word ").repeated(200) << 1;
        QTest::newRow("placed below the bottom") << "00:00.000 --> 00:01.000 line:100%\nlow" << 1;
        QTest::newRow("right to left") << QString::fromUtf8("00:00.000 --> 00:01.000\nفصل دوم، و پایان ویدیو.") << 1;
    }
    void captionsStayAboveTheFootBar()
    {
        QFETCH(QString, file);
        QFETCH(int, size);
        QWidget area;
        area.resize(640, 360);
        MCaptions captions(&area);
        captions.setGeometry(area.rect());
        captions.SetTextSize(size);
        captions.SetBottom(235);
        const CaptionTrack track = CaptionReader().Read(("WEBVTT\n\n" + file).toUtf8());
        captions.Show(track.Cues());
        QVERIFY(captions.isVisibleTo(&area));
        QImage image(captions.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        captions.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        QVERIFY2(bottom >= 0 && bottom < 235, qPrintable(QString::number(bottom)));
        QVERIFY(top >= 0);
        captions.Show({});
        QVERIFY(!captions.isVisibleTo(&area));
    }

    // The course view's search reads the transcripts on disk, in the language read first, and
    // counts those not fetched yet; a hit asks to play its item from its moment.
    void courseSearch()
    {
        QTemporaryDir folder;
        const QByteArray a = QByteArray::fromHex("00112233445566778899aa01");
        const QByteArray b = QByteArray::fromHex("00112233445566778899aa02");
        const QByteArray c = QByteArray::fromHex("00112233445566778899aa03");
        auto media = [](const QByteArray &id, const QString &name, const QJsonArray &captions) {
            QJsonObject entry{ { "_id", QString(id.toHex()) }, { "type", "vid" }, { "name", name }, { "stat", 1 },
                               { "cdn", QJsonArray{ 1, 0 } }, { "size", QJsonArray{ 1, 0 } } };
            if (!captions.isEmpty())
                entry.insert("captions", captions);
            return entry;
        };
        const CourseIndex index = CourseIndex::Read(
            { media(a, "Intro", { "en", "fa" }), media(b, "Loops", { "en" }), media(c, "Later", { "en" }),
              media(QByteArray(12, 'd'), "Silent", {}) },
            {});
        QVERIFY(write(CaptionFile::Path(folder.path(), a, "fa"), "WEBVTT\n\n00:01.000 --> 00:02.000\nحلقه\n"));
        QVERIFY(write(CaptionFile::Path(folder.path(), a, "en"),
                      "WEBVTT\n\n00:01.000 --> 00:02.000\nThe loop\n\n01:02.500 --> 01:04.000\nA LOOP again\n"));
        QVERIFY(write(CaptionFile::Path(folder.path(), b, "en"), "WEBVTT\n\n00:03.000 --> 00:04.000\nno match\n"));
        CourseTranscripts transcripts;
        transcripts.Reset(QDir(folder.path()), index, "en");
        int missing = -1;
        const QVector<CourseTranscripts::Hit> hits = transcripts.Find("loop", 50, &missing);
        QCOMPARE(missing, 1);
        QCOMPARE(hits.size(), 2);
        QCOMPARE(hits[1].item, 0);
        QCOMPARE(hits[1].start, qint64(62500));
        QCOMPARE(hits[1].text, QStringLiteral("A LOOP again"));
        // In a Farsi interface the Farsi track is searched; a track fetched since is found.
        transcripts.Reset(QDir(folder.path()), index, "fa");
        QCOMPARE(transcripts.Find(QString::fromUtf8("حلقه"), 50, &missing).size(), 1);
        QVERIFY(write(CaptionFile::Path(folder.path(), c, "en"), "WEBVTT\n\n00:05.000 --> 00:06.000\nloop at last\n"));
        QCOMPARE(transcripts.Find("loop", 50, &missing).size(), 1);
        QCOMPARE(missing, 0);

        WSaid said;
        QSignalSpy play(&said, &WSaid::PlayClicked);
        said.Show(hits, { "1. Intro", "2. Loops" }, 1, true);
        QCOMPARE(said.Rows(), 2);
        QCOMPARE(said.Row(1)->accessibleName().contains(QStringLiteral("1. Intro, 1:02, ")), true);
        QTest::mouseClick(said.Row(1), Qt::LeftButton);
        QCOMPARE(play.takeFirst(), QList<QVariant>({ 0, qint64(62500) }));
        said.Row(0)->setFocus();
        QTest::keyClick(said.Row(0), Qt::Key_Return);
        QCOMPARE(play.takeFirst(), QList<QVariant>({ 0, qint64(1000) }));
        said.Show({}, {}, 0, false);
        QVERIFY(said.isHidden());
    }
};

QTEST_MAIN(TestTranscript)
#include "test_transcript.moc"

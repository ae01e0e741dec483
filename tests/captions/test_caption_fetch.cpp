// Caption tracks fetched from a real simulator's content-delivery hosts into a course folder:
// a served track is stored whole; a missing one, an endless answer or one that is not captions
// leaves nothing behind and is reported once.

#include "simulator.h"

#include "captions/captionfile.h"
#include "engine/captionfetch.h"
#include "engine/fetcher.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Item ids are 12 bytes, written here as 24 hex digits.
const QByteArray kItem = QByteArray::fromHex("00112233445566778899aabb");
const QByteArray kTrack = "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\n<v Ann>Hello\n";
// Longest wait for an answer on loopback.
constexpr int kAnswerMs = 20000;

// False when the file can't be opened or is written short. The file is closed on return, so the
// simulator finds it complete.
bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
}

class TestCaptionFetch : public QObject
{
    Q_OBJECT

private slots:
    void fetches_data()
    {
        QTest::addColumn<QStringList>("scenario");
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<int>("failure"); // -1: fetched

        QTest::newRow("served") << QStringList() << kTrack << -1;
        // An empty track is never written to the hosted folder, so the simulator has no file to
        // serve.
        QTest::newRow("missing on every host") << QStringList() << QByteArray() << int(CaptionFetch::Missing);
        // Here the file does exist in the hosted folder; the status alone has to make it count as
        // missing.
        QTest::newRow("not found answered") << QStringList({ "--scenario", "*:status=404" }) << kTrack
                                           << int(CaptionFetch::Missing);
        QTest::newRow("endless answer") << QStringList({ "--scenario", "*:status=200,endless=1" }) << kTrack
                                        << int(CaptionFetch::TooLong);
        QTest::newRow("a page, not captions") << QStringList() << QByteArray("<html><body>Sign in</body></html>")
                                              << int(CaptionFetch::NotCaptions);
        QTest::newRow("first host fails, second serves") << QStringList({ "--scenario", "*:status=500,times=1" })
                                                         << kTrack << -1;
    }
    void fetches()
    {
        QFETCH(QStringList, scenario);
        QFETCH(QByteArray, served);
        QFETCH(int, failure);
        // The simulator serves from one folder and the fetch stores into the other, so a file in
        // the course folder can only have come through the fetch.
        QTemporaryDir hosted, course;
        const QString name = CaptionFile::Name(kItem, "en");
        if (!served.isEmpty())
            QVERIFY(write(hosted.filePath(name), served));
        // The row's own arguments follow the common ones; rows with an empty list run the
        // simulator as it is.
        Simulator sim(QStringList({ "--course", hosted.path(), "--hosts", "0-1" }) + scenario);
        QVERIFY2(sim.start(), qPrintable(sim.error()));

        CaptionFetch fetch;
        QSignalSpy fetched(&fetch, &CaptionFetch::Fetched);
        QSignalSpy failed(&fetch, &CaptionFetch::Failed);
        const QString path = CaptionFile::Path(course.path(), kItem, "en");
        const QString prefix = Fetcher::CoursePrefix(QByteArray(12, 1), QString(32, '0'), QByteArray(12, 2));
        fetch.Fetch(path, CaptionFetch::CdnAddresses(sim.cdnHost(), 1, prefix + name));
        // Asked again while on its way: one fetch.
        fetch.Fetch(path, CaptionFetch::CdnAddresses(sim.cdnHost(), 1, prefix + name));
        // Waiting for either signal ends the wait at the first outcome, even the wrong one, and
        // the counts below then tell which it was.
        QTRY_VERIFY_WITH_TIMEOUT(fetched.size() + failed.size() > 0, kAnswerMs);
        QVERIFY(!fetch.Pending(path));
        if (failure < 0) {
            QCOMPARE(fetched.size(), 1);
            QFile stored(path);
            QVERIFY(stored.open(QIODevice::ReadOnly));
            QCOMPARE(stored.readAll(), served);
        } else {
            QCOMPARE(failed.size(), 1);
            // The second argument of Failed is the reason, compared as a number with the row's
            // value.
            QCOMPARE(failed[0][1].toInt(), failure);
            QVERIFY(!QFile::exists(path));
        }
        // Hidden files are listed too, so a partial file left under a dotted name would also fail
        // the test.
        QCOMPARE(QDir(course.path()).entryList(QDir::Files | QDir::Hidden), failure < 0 ? QStringList({ name }) : QStringList());
    }
};

QTEST_GUILESS_MAIN(TestCaptionFetch)
#include "test_caption_fetch.moc"

#include "enginerig.h"

#include "engine/thumbnailer.h"
#include "testhome.h"

#include <QSignalSpy>
#include <QtTest>

// The seek bar's pictures: the key frame before a moment, decoded apart from playback.
class TestThumbnailer : public QObject
{
    Q_OBJECT
    TestHome home;
    QString clip; // 6 s, 320x180, a key frame every second

    QList<int> Served(QSignalSpy &spy) const
    {
        QList<int> seconds;
        for (const QList<QVariant> &args : spy)
            seconds << args.at(0).toInt();
        return seconds;
    }

private slots:
    void initTestCase()
    {
        clip = Media::Clip(6, 320, 180);
        QVERIFY(!clip.isEmpty());
    }

    void pictureOfAMoment_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("picture");
        QTest::newRow("a moment of the file") << true << 3 << true;
        QTest::newRow("its last moment") << true << 6 << true;
        QTest::newRow("no such file") << false << 3 << false;
    }
    void pictureOfAMoment()
    {
        QFETCH(bool, present);
        QFETCH(int, seconds);
        QFETCH(bool, picture);
        Thumbnailer thumbs;
        QSignalSpy ready(&thumbs, &Thumbnailer::Ready);
        thumbs.SetFile(present ? clip : home.path() + "/missing.qiro");
        thumbs.Request(seconds);
        QVERIFY(ready.wait(10000));
        QCOMPARE(ready.first().at(0).toInt(), seconds);
        const QImage image = ready.first().at(1).value<QImage>();
        QCOMPARE(!image.isNull(), picture);
        if (picture)
            QCOMPARE(image.size(), QSize(Thumbnailer::kWidth, 90));
    }

    // Moments asked for while one is decoded wait as one: the last.
    void onlyTheLastRequestWaits()
    {
        Thumbnailer thumbs;
        QSignalSpy ready(&thumbs, &Thumbnailer::Ready);
        thumbs.SetFile(clip);
        for (int seconds = 0; seconds <= 5; ++seconds)
            thumbs.Request(seconds);
        QTRY_VERIFY_WITH_TIMEOUT(!ready.isEmpty() && Served(ready).last() == 5, 10000);
        QVERIFY2(ready.size() <= 2, qPrintable(QString::number(ready.size())));
    }
};

QTEST_MAIN(TestThumbnailer)
#include "test_thumbnailer.moc"

// The night window as a pure function of (from, till, now): whether now is inside, and the edges
// of the window that holds it or comes next, in a time zone with daylight-saving changes.
#include "downloads/nightwindow.h"

#include <QtTest>

#include <ctime>

namespace {
// "yyyy-MM-dd HH:mm" is local time; an ISO moment ending in Z names one of the two passes of a
// repeated hour.
QDateTime At(const QString &text)
{
    if (text.endsWith('Z'))
        return QDateTime::fromString(text, Qt::ISODate).toLocalTime();
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
}
}

class TestNightWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Clocks go forward at 02:00 on 2026-03-29 and back at 03:00 on 2026-10-25.
        qputenv("TZ", "Europe/Berlin");
        tzset();
        QVERIFY(!QDateTime(QDate(2026, 3, 29), QTime(2, 30)).isValid());
    }

    void windowAtAMoment_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("till");
        QTest::addColumn<QString>("now");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<double>("hours"); // real hours between the edges
        const auto row = [](const char *name, int from, int till, const char *now, bool open, const char *start,
                            const char *end, double hours) {
            QTest::newRow(name) << from << till << QString(now) << open << QString(start) << QString(end) << hours;
        };
        // A window within one day.
        row("1-5 before", 1, 5, "2026-06-10 00:30", false, "2026-06-10 01:00", "2026-06-10 05:00", 4);
        row("1-5 at its start", 1, 5, "2026-06-10 01:00", true, "2026-06-10 01:00", "2026-06-10 05:00", 4);
        row("1-5 at its end waits for tomorrow", 1, 5, "2026-06-10 05:00", false, "2026-06-11 01:00",
            "2026-06-11 05:00", 4);
        row("22-24 ends at midnight", 22, 24, "2026-06-10 23:00", true, "2026-06-10 22:00", "2026-06-11 00:00", 2);
        row("0-24 is always open", 0, 24, "2026-06-10 00:00", true, "2026-06-10 00:00", "2026-06-11 00:00", 24);
        // Past midnight.
        row("22-6 in the evening", 22, 6, "2026-06-10 23:00", true, "2026-06-10 22:00", "2026-06-11 06:00", 8);
        row("22-6 after midnight", 22, 6, "2026-06-11 03:00", true, "2026-06-10 22:00", "2026-06-11 06:00", 8);
        row("22-6 at its end", 22, 6, "2026-06-11 06:00", false, "2026-06-11 22:00", "2026-06-12 06:00", 8);
        row("22-6 at noon", 22, 6, "2026-06-11 12:00", false, "2026-06-11 22:00", "2026-06-12 06:00", 8);
        row("23-1 over a month's end", 23, 1, "2026-06-30 23:59", true, "2026-06-30 23:00", "2026-07-01 01:00", 2);
        row("5-4 in its one closed hour", 5, 4, "2026-06-10 04:30", false, "2026-06-10 05:00", "2026-06-11 04:00",
            23);
        row("5-4 opens again", 5, 4, "2026-06-10 05:00", true, "2026-06-10 05:00", "2026-06-11 04:00", 23);
        // Clocks going forward: the night is an hour shorter, a start in the skipped hour is 03:00.
        row("1-5 on the short night", 1, 5, "2026-03-29 00:30", false, "2026-03-29 01:00", "2026-03-29 05:00", 3);
        row("2-4 starts where the clocks resume", 2, 4, "2026-03-29 00:30", false, "2026-03-29 03:00",
            "2026-03-29 04:00", 1);
        row("22-6 over the short night", 22, 6, "2026-03-29 01:59", true, "2026-03-28 22:00", "2026-03-29 06:00",
            7);
        // Clocks going back: the night is an hour longer; both passes of 02:30 lie in 1-3.
        row("22-6 over the long night", 22, 6, "2026-10-24 23:00", true, "2026-10-24 22:00", "2026-10-25 06:00", 9);
        row("1-3 first pass of 02:30", 1, 3, "2026-10-25T00:30:00Z", true, "2026-10-25 01:00", "2026-10-25 03:00",
            3);
        row("1-3 second pass of 02:30", 1, 3, "2026-10-25T01:30:00Z", true, "2026-10-25 01:00", "2026-10-25 03:00",
            3);
    }
    void windowAtAMoment()
    {
        QFETCH(int, from);
        QFETCH(int, till);
        QFETCH(QString, now);
        QFETCH(bool, open);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(double, hours);
        QVERIFY(NightWindow::Valid(from, till));
        const NightWindow::Span span = NightWindow::At(from, till, At(now));
        QCOMPARE(span.open, open);
        QCOMPARE(span.start, At(start));
        QCOMPARE(span.end, At(end));
        QCOMPARE(span.start.secsTo(span.end) / 3600.0, hours);
    }

    void everyOtherHourEndsAWindow()
    {
        QCOMPARE(NightWindow::Ends(22), (QList<int>{23, 24, 1, 2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                    11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}));
        QCOMPARE(NightWindow::Ends(0).size(), 24);
        QCOMPARE(NightWindow::Ends(0).last(), 24);
        for (int from = 0; from < 24; ++from)
            for (int till : NightWindow::Ends(from))
                QVERIFY(NightWindow::Valid(from, till));
        for (const QPair<int, int> &bad : {qMakePair(5, 5), qMakePair(-1, 3), qMakePair(3, 0), qMakePair(3, 25),
                                           qMakePair(24, 3)})
            QVERIFY(!NightWindow::Valid(bad.first, bad.second));
    }
};

QTEST_APPLESS_MAIN(TestNightWindow)
#include "test_nightwindow.moc"

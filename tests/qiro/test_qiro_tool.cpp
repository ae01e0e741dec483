// kaverlon-qiro's inspection commands, run as a separate program over the committed fixtures.

#include "testpaths.h"

#include <QProcess>
#include <QtTest>

namespace {

// What one run of the tool left behind. The exit code stays -1 unless the process ended normally,
// and -1 fails both the checks for 0 and the check for a code above 0.
struct Run
{
    int exitCode = -1;
    QStringList lines;
    QByteArray err;
};

Run tool(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(KAVERLON_BUILD_DIR "/tools/qiro/kaverlon-qiro"), args);
    Run run;
    // A tool that cannot start, crashes or runs past 60 seconds yields the untouched Run, so the
    // caller's own checks report the failure.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    // The final newline would otherwise add an empty last entry and break the exact list
    // comparisons.
    run.lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.err = process.readAllStandardError();
    return run;
}

QString data(const QString &name)
{
    return QStringLiteral(KAVERLON_TEST_DATA "/qiro/") + name;
}

} // namespace

class TestQiroTool : public QObject
{
    Q_OBJECT

private slots:
    void info();
    void packetsFollowTheFile();
    void seekPrintsCursorAndNextPacket_data();
    void seekPrintsCursorAndNextPacket();
    void errorsGoToStderr_data();
    void errorsGoToStderr();
};

void TestQiroTool::info()
{
    const Run video = tool({ "info", data("clip.qiro") });
    QCOMPARE(video.exitCode, 0);
    QStringList names;
    for (const QString &line : video.lines)
        names << line.section('\t', 0, 0);
    QCOMPARE(names, QStringList({ "header_byte", "has_video", "duration_s", "audio_packets", "sample_format",
                                  "audio_extradata_size", "channels", "sample_rate", "video_packets", "pixel_format",
                                  "video_extradata_size", "width", "height", "payload_start", "nb_packets",
                                  "packet_duration_us", "seek_window" }));
    QVERIFY(video.lines.contains("width\t160"));
    QVERIFY(video.lines.contains("duration_s\t2"));
    const Run audio = tool({ "info", data("malformed/valid.qiro") });
    // A file without video leaves out the video keys altogether instead of printing zeros. The
    // figures agree with each other: 1 s over 2 packets is 500000 us per packet.
    QCOMPARE(audio.lines, QStringList({ "header_byte\t0", "has_video\t0", "duration_s\t1", "audio_packets\t2",
                                        "sample_format\t8", "audio_extradata_size\t0", "channels\t1",
                                        "sample_rate\t48000", "payload_start\t26", "nb_packets\t2",
                                        "packet_duration_us\t500000", "seek_window\t10" }));
}

void TestQiroTool::packetsFollowTheFile()
{
    const Run run = tool({ "packets", data("malformed/valid.qiro") });
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines, QStringList({ "0\t0\t26\t2\t1\t0", "0\t500000\t29\t2\t1\t1" }));
    const Run clip = tool({ "packets", data("clip.qiro") });
    QCOMPARE(clip.exitCode, 0);
    qint64 next = clip.lines.value(0).section('\t', 2, 2).toLongLong();
    for (const QString &line : clip.lines) {
        QCOMPARE(line.section('\t', 2, 2).toLongLong(), next);
        // A packet takes its size plus one byte in the file: in valid.qiro the first starts at 26
        // with size 2, so the second starts at 26 + 2 + 1 = 29.
        next += line.section('\t', 3, 3).toLongLong() + 1;
    }
    // The last packet has to end exactly at the end of the file, so a packet missing from the tail
    // of the list shows up here.
    QCOMPARE(next, QFileInfo(data("clip.qiro")).size());
}

void TestQiroTool::seekPrintsCursorAndNextPacket_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("audio only, to the second packet")
        << QStringList{ "500000", "0" } << QStringList{ "cursor\t1", "0\t500000\t29\t2\t1\t1" };
    // Two packets of 500000 us end at 1000000, so the cursor equals the packet count, 2, and "eof"
    // stands where the packet line would be.
    QTest::newRow("past the end after reading everything")
        << QStringList{ "1000000", "1", "2" } << QStringList{ "cursor\t2", "eof" };
}

void TestQiroTool::seekPrintsCursorAndNextPacket()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, expected);
    const Run run = tool(QStringList{ "seek", data("malformed/valid.qiro") } + args);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines, expected);
}

void TestQiroTool::errorsGoToStderr_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("bad magic") << QStringList{ "info", data("malformed/bad-magic.qiro") };
    QTest::newRow("truncated index") << QStringList{ "packets", data("malformed/index-truncated.qiro") };
    QTest::newRow("missing file") << QStringList{ "seek", data("missing.qiro"), "0", "0" };
    QTest::newRow("not media") << QStringList{ "pack", data("malformed/valid.qiro"), data("never.qiro") };
    QTest::newRow("unknown command") << QStringList{ "explode" };
    QTest::newRow("bad number") << QStringList{ "seek", data("clip.qiro"), "soon", "0" };
}

void TestQiroTool::errorsGoToStderr()
{
    QFETCH(QStringList, args);
    const Run run = tool(args);
    // Above 0 rather than not 0, since -1 means that the tool did not finish normally.
    QVERIFY(run.exitCode > 0);
    // For the truncated index this also means that no packet lines come out before the error.
    QVERIFY(run.lines.isEmpty());
    QVERIFY(!run.err.isEmpty());
    // pack must not leave an output file behind when it refuses its input.
    QVERIFY(!QFile::exists(data("never.qiro")));
}

QTEST_GUILESS_MAIN(TestQiroTool)
#include "test_qiro_tool.moc"

#include "engine/graphs.h"
#include "engine/audiooutput.h"

#include <QtTest>

// The argument strings of the named filters and the output format chosen from the audio
// settings, on the real default output device.
class TestGraphs : public QObject
{
    Q_OBJECT

private slots:
    void arguments_data();
    void arguments();
    void outputFormat_data();
    void outputFormat();
    void unknownDeviceFallsBackToDefault();
};

void TestGraphs::arguments_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    QTest::newRow("vin") << Graphs::VideoIn(1920, 1080, 0, 1, 1, 1, 1000000)
                         << "width=1920:height=1080:pix_fmt=0:sar=1/1:time_base=1/1000000";
    QTest::newRow("vscale high") << Graphs::VideoScale(900, 506, 1)
                                 << "w=900:h=506:force_original_aspect_ratio=decrease:flags=bicubic";
    QTest::newRow("vscale medium") << Graphs::VideoScale(900, 506, 2)
                                   << "w=900:h=506:force_original_aspect_ratio=decrease:flags=bilinear";
    QTest::newRow("vscale low") << Graphs::VideoScale(640, 360, 3)
                                << "w=640:h=360:force_original_aspect_ratio=decrease:flags=neighbor";
    QTest::newRow("ain stereo") << Graphs::AudioIn(44100, "fltp", 0x3, 1, 1000000)
                                << "sample_rate=44100:sample_fmt=fltp:channel_layout=0x3:time_base=1/1000000";
    QTest::newRow("ain 5.1") << Graphs::AudioIn(48000, "fltp", 0x3f, 1, 1000000)
                             << "sample_rate=48000:sample_fmt=fltp:channel_layout=0x3f:time_base=1/1000000";
    QTest::newRow("aformat") << Graphs::AudioFormat(48000, "s32", 1)
                             << "sample_rates=48000:sample_fmts=s32:channel_layouts=1c";
    // "aamp" on with the volume at 50%: (1 + 1) x 0.5 is exactly 1.
    QTest::newRow("volume one, argument") << Graphs::Argument((1 + 1) * 0.5) << "1";
    QTest::newRow("volume one, command") << Graphs::Command((1 + 1) * 0.5) << "1";
    QTest::newRow("tempo argument") << Graphs::Argument(1.3) << "1.3";
    QTest::newRow("tempo argument, shortest exact") << Graphs::Argument(0.1 + 0.2)
                                                    << "0.30000000000000004";
    QTest::newRow("command, six digits") << Graphs::Command(0.1 + 0.2) << "0.3";
    QTest::newRow("command, long value") << Graphs::Command(1.23456789) << "1.23457";
}

void TestGraphs::arguments()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestGraphs::outputFormat_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<bool>("mono");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("bits");
    QTest::newRow("Int16") << "Int16" << false << 0 << "s16" << int(QAudioFormat::SignedInt) << 16;
    QTest::newRow("Int32") << "Int32" << false << 0 << "s32" << int(QAudioFormat::SignedInt) << 32;
    QTest::newRow("Float") << "Float" << false << 0 << "flt" << int(QAudioFormat::Float) << 32;
    QTest::newRow("UInt8") << "UInt8" << false << 0 << "u8" << int(QAudioFormat::UnSignedInt) << 8;
    QTest::newRow("Int32 mono at 48000") << "Int32" << true << 48000 << "s32"
                                         << int(QAudioFormat::SignedInt) << 32;
}

void TestGraphs::outputFormat()
{
    QFETCH(QString, sample);
    QFETCH(bool, mono);
    QFETCH(int, rate);
    const QAudioDeviceInfo device = AudioOutput::ChooseDevice("Default Output Device");
    QAudioFormat format = AudioOutput::ChooseFormat(device, 2, rate, mono, sample);
    QTEST(AudioOutput::SampleName(format), "name");
    QTEST(int(format.sampleType()), "type");
    QTEST(format.sampleSize(), "bits");
    QCOMPARE(format.channelCount(), mono ? 1 : 2);
    QCOMPARE(format.sampleRate(), rate ? rate : device.preferredFormat().sampleRate());
    QCOMPARE(format.codec(), QStringLiteral("audio/pcm"));
}

void TestGraphs::unknownDeviceFallsBackToDefault()
{
    const QAudioDeviceInfo fallback = AudioOutput::ChooseDevice("No Such Device");
    QCOMPARE(fallback.deviceName(), QAudioDeviceInfo::defaultOutputDevice().deviceName());
    // Auto keeps the device's preferred type; an odd size of a signed type becomes 16 bits.
    QAudioFormat format = AudioOutput::ChooseFormat(fallback, 2, 0, false, "Auto");
    QCOMPARE(format.sampleType(), fallback.preferredFormat().sampleType());
    format.setSampleType(QAudioFormat::SignedInt);
    format.setSampleSize(24);
    QCOMPARE(AudioOutput::SampleName(format), QStringLiteral("s16"));
    QCOMPARE(format.sampleSize(), 16);
    format.setSampleType(QAudioFormat::Unknown);
    QCOMPARE(AudioOutput::SampleName(format), QStringLiteral("s16"));
    QCOMPARE(format.sampleType(), QAudioFormat::SignedInt);
}

QTEST_GUILESS_MAIN(TestGraphs)
#include "test_graphs.moc"

// The ".qiro" reader, opened the way the player opens files (our read and seek callbacks, our
// probe), over files built byte by byte and over the committed fixtures.

#include "qirobytes.h"

#include "qiro/qiroinput.h"
#include "testpaths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>

namespace {

// A file held in memory and opened through QiroInput.
struct Opened
{
    // Keeps its own copy of the bytes, since the buffer only points to them. A failed open is
    // recorded in `ret` and not reported, so tests can check the exact error; only after success
    // may packets be read.
    explicit Opened(const QByteArray &bytes)
        : data(bytes)
    {
        buffer.setBuffer(&data);
        buffer.open(QIODevice::ReadOnly);
        ret = input.open();
    }
    // The reader's own state, through which tests check the index and check or set the cursor.
    QiroDemuxContext *q() const { return input.reader(); }

    QByteArray data;
    QBuffer buffer;
    // Takes the address of `buffer`, so the members' order matters: `input` is built last and
    // destroyed first, while the buffer and its data still exist.
    QiroInput input{ &buffer };
    int ret = 0;
};

// One packet as the reader returned it.
struct Read
{
    // The only field without a default, so that readNext can build a failed read from the error
    // code alone; the others then keep values like stream -1.
    int ret;
    int stream = -1;
    int64_t pts = 0;
    int64_t filePos = 0;
    int size = 0;
    int flags = 0;
    int64_t distance = 0;
    int firstByte = -1;
};

Read readNext(Opened &file)
{
    AVPacket *packet = av_packet_alloc();
    Read r{ av_read_frame(file.input.format(), packet) };
    if (r.ret >= 0) {
        r.stream = packet->stream_index;
        r.pts = packet->pts;
        // Returning a packet leaves the cursor one past it, so cursor - 1 is its index entry. This
        // holds only while libavformat has not read ahead, as it does for stream information.
        r.filePos = file.q()->packets[file.q()->cursor - 1]->pos;
        r.size = packet->size;
        r.flags = packet->flags;
        // The reader puts the minimum distance in AVPacket::pos, not a byte position; the position
        // is filePos above.
        r.distance = packet->pos;
        r.firstByte = packet->size > 0 ? packet->data[0] : -1;
    }
    av_packet_free(&packet);
    return r;
}

std::vector<Read> readAll(Opened &file)
{
    std::vector<Read> all;
    // Stops at any failure, not just the end of the file, so callers also check how many packets
    // they got.
    for (Read r = readNext(file); r.ret >= 0; r = readNext(file))
        all.push_back(r);
    return all;
}

// A file still arriving: its read callback answers try-again at the end of the bytes present,
// as the player's does when a seek cuts its wait short, or end of file once `complete` is set.
struct Arriving
{
    // Opens the file in its present state; a test can later add to `data` and set `complete` on
    // the same object. The callbacks hold `this`, so the object must stay where it was built.
    explicit Arriving(const QByteArray &bytes, bool complete)
        : data(bytes), complete(complete)
    {
        uint8_t *buffer = static_cast<uint8_t *>(av_malloc(QiroInput::kBufferSize));
        io = avio_alloc_context(buffer, QiroInput::kBufferSize, 0, this, read, nullptr, seek);
        format = avformat_alloc_context();
        format->pb = io;
        // NOFILLIN stops libavformat from deriving missing timestamps, so tests see what the
        // reader set. Naming the demuxer in the next call skips probing.
        format->flags |= AVFMT_FLAG_CUSTOM_IO | AVFMT_FLAG_NOFILLIN;
        ret = avformat_open_input(&format, nullptr, &ff_qiro_demuxer, nullptr);
    }
    ~Arriving()
    {
        avformat_close_input(&format);
        // With CUSTOM_IO, avformat_close_input leaves the I/O context alone, so it is released
        // here, buffer first. The buffer is taken from `io` because libavformat may have replaced
        // the one allocated above.
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
    static int read(void *opaque, uint8_t *buffer, int size)
    {
        auto *self = static_cast<Arriving *>(opaque);
        // Zero or negative once pos is at or past the bytes present; `complete` then decides
        // between end of file and try again.
        const int got = int(std::min<qint64>(size, self->data.size() - self->pos));
        if (got <= 0)
            return self->complete ? AVERROR_EOF : AVERROR(EAGAIN);
        memcpy(buffer, self->data.constData() + self->pos, got);
        self->pos += got;
        return got;
    }
    static int64_t seek(void *opaque, int64_t offset, int whence)
    {
        auto *self = static_cast<Arriving *>(opaque);
        // A size query must not move the position. It reports the bytes present now, not what the
        // file will grow to.
        if (whence & AVSEEK_SIZE)
            return self->data.size();
        // Any offset is accepted, even past the bytes present; the next read then finds nothing to
        // give.
        self->pos = offset;
        return offset;
    }
    // Reads packets until one fails; returns that failure.
    int readToFailure()
    {
        AVPacket *packet = av_packet_alloc();
        int r = 0;
        while ((r = av_read_frame(format, packet)) >= 0)
            av_packet_unref(packet);
        av_packet_free(&packet);
        return r;
    }
    // Index of the packet to be read next; it stays put when a read fails.
    int cursor() const { return static_cast<QiroDemuxContext *>(format->priv_data)->cursor; }

    QByteArray data;
    bool complete;
    qint64 pos = 0;
    AVIOContext *io = nullptr;
    AVFormatContext *format = nullptr;
    int ret = 0;
};

QString dataPath(const QString &name)
{
    return QStringLiteral(KAVERLON_TEST_DATA "/qiro/") + name;
}

// A fixture that cannot be read becomes an empty array.
QByteArray load(const QString &name)
{
    QFile file(dataPath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Small files from QiroBytes, whose every position and time can be worked out by hand, test single
// rules; the fixtures test real streams. `Opened` stands for a file that is all there, `Arriving`
// for one whose end may still be missing.
class TestQiroReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { av_log_set_level(AV_LOG_QUIET); }
    void rejectsMalformedFiles_data();
    void rejectsMalformedFiles();
    void sizeFieldWidths_data();
    void sizeFieldWidths();
    void interleavedTimestampsAndStreams();
    void minimumDistancesAndAudioIndex();
    void flagsByte_data();
    void flagsByte();
    void seeks_data();
    void seeks();
    void endOfFileThenResumeAfterSeek();
    void shortReadRetriesSamePacket();
    void packetsPastTheEndOfACompleteFile_data();
    void packetsPastTheEndOfACompleteFile();
    void fixturesAreConsistent_data();
    void fixturesAreConsistent();
    void truncatedFilesNeverCrash();
    void streamInformationThenEveryPacket();
};

// Two errors are kept apart: AVERROR_INVALIDDATA for contents that break a rule, and AVERROR_EXIT
// for a file that ends before the index it announces is complete.
void TestQiroReader::rejectsMalformedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected");
    const int invalid = AVERROR_INVALIDDATA;
    QTest::newRow("valid") << load("malformed/valid.qiro") << 0;
    QTest::newRow("bad magic") << load("malformed/bad-magic.qiro") << invalid;
    QTest::newRow("duration 0") << load("malformed/duration-zero.qiro") << invalid;
    QTest::newRow("audio count 0") << load("malformed/audio-count-zero.qiro") << invalid;
    QTest::newRow("extradata past end") << load("malformed/extradata-past-end.qiro") << invalid;
    QTest::newRow("index truncated") << load("malformed/index-truncated.qiro") << int(AVERROR_EXIT);
    QTest::newRow("surplus audio entry") << load("malformed/index-surplus.qiro") << invalid;
    QTest::newRow("positions past 4 GiB") << load("malformed/position-overflow.qiro") << invalid;
    QTest::newRow("unknown packet kind") << load("malformed/bad-kind.qiro") << invalid;

    // A packet of 2^29 bytes is one too large. The size needs width code 4, and the payload is
    // left out because it would take half a gigabyte; the index alone must cause the rejection.
    QiroBytes big = QiroBytes::pattern("aa");
    big.packets[0].size = 1u << 29;
    big.packets[0].widthCode = 4;
    QTest::newRow("packet of 2^29 bytes") << big.header() + big.index() << invalid;
    // A stored packet has at least its flags byte, so size 0 is invalid.
    QiroBytes empty = QiroBytes::pattern("aa");
    empty.packets[1].size = 0;
    QTest::newRow("packet of 0 bytes") << empty.file() << invalid;
    // The announced total, 2 + 1 = 3, matches the three entries, but the second 'k' exceeds the
    // one video packet announced. A check of the total alone would miss it.
    QiroBytes surplusVideo = QiroBytes::pattern("akk");
    surplusVideo.videoCount = 1;
    surplusVideo.audioCount = 2;
    QTest::newRow("surplus video entry") << surplusVideo.file() << invalid;
    // One second shared by 2000000 audio packets is 0.5 us each, which rounds down to a duration
    // of 0.
    QiroBytes tooMany = QiroBytes::pattern("aa");
    tooMany.audioCount = 2000000;
    QTest::newRow("packets shorter than 1 us") << tooMany.file() << invalid;
    // 5000 seconds are needed to reach the index: 5000000000 us / 4294967295 packets still gives 1
    // us each, so the duration rule passes and the missing entries cause the error. Setting
    // `video` makes the header include the video count.
    QiroBytes huge = QiroBytes::pattern("aa", 5000);
    huge.audioCount = 0xFFFFFFFF;
    huge.videoCount = 0xFFFFFFFF;
    huge.video = true;
    QTest::newRow("counts of 2^32 - 1") << huge.file() << int(AVERROR_EXIT);
    QByteArray badFormat = QiroBytes::pattern("aa").file();
    // Byte 15 is the low byte of the sample format: 4 bytes of magic, 2 single bytes, 4 of seconds
    // and 4 of audio count come before the two-byte field.
    badFormat[15] = char(200);
    QTest::newRow("unknown sample format") << badFormat << invalid;
    QTest::newRow("empty file") << QByteArray() << invalid;
}

void TestQiroReader::rejectsMalformedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);
    Opened file(bytes);
    QCOMPARE(file.ret, expected);
    // The valid fixture holds two packets.
    if (expected == 0)
        QCOMPARE(int(readAll(file).size()), 2);
}

// Goes through all 16 values of the nibble: 1, 2 and 3 give their own width, and 0 and 4 to 15
// give four bytes.
void TestQiroReader::sizeFieldWidths_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("width");
    for (int code = 0; code < 16; code++)
        QTest::addRow("nibble %d", code) << code << (code >= 1 && code <= 3 ? code : 4);
}

// Checks the width through its effects: a size field read too short or too long would move the
// start of the payload and the second packet.
void TestQiroReader::sizeFieldWidths()
{
    QFETCH(int, code);
    QFETCH(int, width);
    QiroBytes bytes = QiroBytes::pattern("aa");
    bytes.packets[0].widthCode = code;
    // 300 does not fit one byte, so the one-byte row uses 200.
    bytes.packets[0].size = width == 1 ? 200 : 300;
    Opened file(bytes.file());
    QCOMPARE(file.ret, 0);
    // The first entry takes 1 + width bytes and the second always 2. With code 2 the 24-byte
    // header gives 24 + 3 + 2 = 29, and the second packet lies at 29 + 300 = 329.
    const qint64 start = bytes.header().size() + 1 + width + 2;
    QCOMPARE(file.q()->packets[0]->pos, start);
    const std::vector<Read> all = readAll(file);
    QCOMPARE(int(all.size()), 2);
    // The flags byte belongs to the stored size but is not handed out with the packet.
    QCOMPARE(all[0].size, int(bytes.packets[0].size) - 1);
    QCOMPARE(all[1].filePos, start + bytes.packets[0].size);
}

void TestQiroReader::interleavedTimestampsAndStreams()
{
    // Video after 0, 2 and 4 audio packets; two video packets between the same audio packets.
    Opened file(QiroBytes::pattern("kdaadaakda", 2).file());
    QCOMPARE(file.ret, 0);
    QCOMPARE(file.input.format()->nb_streams, 2u);
    // Two seconds over five audio packets: 400000 us each. Video packets do not count here.
    const int64_t d = 2000000 / 5;
    QCOMPARE(file.q()->packet_duration, d);
    QCOMPARE(file.q()->seek_window, int64_t(10));
    const std::vector<Read> all = readAll(file);
    const int streams[] = { 1, 1, 0, 0, 1, 0, 0, 1, 1, 0 };
    // Audio or video, a packet's time is the number of audio packets before it times d. The 'd' at
    // position 4 follows two of them and gets 2 * 400000 = 800000 us.
    const int64_t times[] = { 0, 0, 0, d, 2 * d, 2 * d, 3 * d, 4 * d, 4 * d, 4 * d };
    // Audio packets are all key packets; among video only 'k' is.
    const int keys[] = { 1, 0, 1, 1, 0, 1, 1, 1, 0, 1 };
    QCOMPARE(int(all.size()), 10);
    for (int j = 0; j < 10; j++) {
        QCOMPARE(all[j].stream, streams[j]);
        QCOMPARE(all[j].pts, times[j]);
        QCOMPARE(all[j].flags & AV_PKT_FLAG_KEY, keys[j]);
    }
}

void TestQiroReader::minimumDistancesAndAudioIndex()
{
    // Video key, delta, delta, key, delta among audio packets.
    Opened file(QiroBytes::pattern("akadadkad").file());
    QCOMPARE(file.ret, 0);
    const std::vector<Read> all = readAll(file);
    // An audio packet carries its own number in the file: 0, 2, 4, 7. A video packet carries how
    // many video packets follow before the next key frame or the end: the key at 1 has the deltas
    // 3 and 5 after it, so 2, and delta 5 has 0.
    const int64_t distances[] = { 0, 2, 2, 1, 4, 0, 1, 7, 0 };
    QCOMPARE(int(all.size()), 9);
    for (int j = 0; j < 9; j++)
        QCOMPARE(all[j].distance, distances[j]);

    // Only audio packets are in libavformat's index, so entry a is the ath audio packet and not
    // packet a of the file.
    AVStream *audio = file.input.format()->streams[0];
    QCOMPARE(avformat_index_get_entries_count(audio), 4);
    const int audioPackets[] = { 0, 2, 4, 7 };
    for (int a = 0; a < 4; a++) {
        const AVIndexEntry *e = avformat_index_get_entry(audio, a);
        QCOMPARE(e->pos, all[audioPackets[a]].filePos);
        QCOMPARE(e->timestamp, a * file.q()->packet_duration);
        QCOMPARE(e->min_distance, audioPackets[a]);
        // The stored size, flags byte included; the packet itself is read with size 2.
        QCOMPARE(e->size, 3);
    }
}

// The key flag comes from the packet's kind, not from the stored byte. Corrupt, discard and
// disposable are passed on, while AV_PKT_FLAG_TRUSTED is removed.
void TestQiroReader::flagsByte_data()
{
    QTest::addColumn<QByteArray>("kinds");
    QTest::addColumn<int>("flagsByte");
    QTest::addColumn<int>("flags");
    QTest::newRow("audio, 0") << QByteArray("a") << 0 << AV_PKT_FLAG_KEY;
    QTest::newRow("key, 0") << QByteArray("k") << 0 << AV_PKT_FLAG_KEY;
    QTest::newRow("delta, 0") << QByteArray("d") << 0 << 0;
    QTest::newRow("delta, corrupt") << QByteArray("d") << AV_PKT_FLAG_CORRUPT << AV_PKT_FLAG_CORRUPT;
    QTest::newRow("audio, discard") << QByteArray("a") << AV_PKT_FLAG_DISCARD << (AV_PKT_FLAG_DISCARD | AV_PKT_FLAG_KEY);
    QTest::newRow("delta, trusted dropped") << QByteArray("d") << (AV_PKT_FLAG_TRUSTED | AV_PKT_FLAG_DISPOSABLE)
                                            << AV_PKT_FLAG_DISPOSABLE;
}

void TestQiroReader::flagsByte()
{
    QFETCH(QByteArray, kinds);
    QFETCH(int, flagsByte);
    QFETCH(int, flags);
    // The leading audio packet gives every row the audio a file needs, so the packet under test is
    // number 1.
    QiroBytes bytes = QiroBytes::pattern(("a" + kinds).constData());
    bytes.packets[1].flagsByte = uint8_t(flagsByte);
    bytes.packets[1].size = 5;
    Opened file(bytes.file());
    QCOMPARE(file.ret, 0);
    readNext(file);
    const Read r = readNext(file);
    QCOMPARE(r.flags, flags);
    QCOMPARE(r.size, 4);
    QCOMPARE(r.firstByte, (1 + 1) & 0xFF); // the byte after the flags byte
}

// A file of 400 packets alternating audio and video, a key frame every 20 packets from packet
// 1: 200 audio packets over 4 seconds (D = 20 ms, seek window 250 packets).
static QByteArray longFile()
{
    // Audio packet n is file packet 2n at n * D, and key frames are at 1, 21, 41 up to 381. Target
    // 50 * D thus means packet 100, between the keys at 81 and 101.
    QiroBytes bytes;
    bytes.seconds = 4;
    bytes.video = true;
    for (int j = 0; j < 400; j++)
        bytes.packets.push_back({ j % 2 == 0 ? 0 : j % 20 == 1 ? 2 : 1 });
    return bytes.file();
}

// The cursor is where reading stands before the seek, `expected` where it must stand afterwards.
// Flags 1 is AVSEEK_FLAG_BACKWARD; the rows called forward pass 16.
void TestQiroReader::seeks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<qint64>("target");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("expected");
    const QByteArray small = QiroBytes::pattern("akaaaka").file(); // D = 200 ms
    const QByteArray noKeyBefore = QiroBytes::pattern("aadka").file();
    const QByteArray audioOnly = QiroBytes::pattern("aaaa").file(); // D = 250 ms
    const QByteArray big = longFile();
    const qint64 d = 20000;
    QTest::newRow("nearest, before is closer") << small << 0 << qint64(200000) << 0 << 1;
    // Nearness is counted in packets, not time. 400000 us is packet 3, two away from both keys, 1
    // and 5, so the later one wins although its time is further off.
    QTest::newRow("nearest, tie goes after") << small << 0 << qint64(400000) << 0 << 5;
    QTest::newRow("nearest, after is closer") << small << 0 << qint64(600000) << 0 << 5;
    // 7 is the number of packets, so the next read reports the end of the file.
    QTest::newRow("past the end, small file") << small << 0 << qint64(9000000) << 0 << 7;
    // The key at packet 3 is the only one, so it is taken even by a backward seek to 0.
    QTest::newRow("no key before: nearest") << noKeyBefore << 0 << qint64(0) << 0 << 3;
    QTest::newRow("no key before: backward") << noKeyBefore << 0 << qint64(0) << 1 << 3;
    QTest::newRow("audio only") << audioOnly << 3 << qint64(500000) << 0 << 2;
    // Rounds down to the packet being played: 749999 / 250000 gives 2.
    QTest::newRow("audio only, mid packet") << audioOnly << 0 << qint64(749999) << 16 << 2;
    QTest::newRow("audio only, past the end") << audioOnly << 0 << qint64(1000000) << 0 << 4;
    QTest::newRow("audio only, negative") << audioOnly << 0 << qint64(-1) << 0 << 4;
    QTest::newRow("nearest, long file") << big << 0 << 50 * d << 0 << 101;
    // The target is packet 280, between keys 261 and 281. From cursor 0 key 261 is 261 packets
    // away, beyond the window of 250, and is used; from cursor 20 it is 241 away, so the next row
    // expects 281.
    QTest::newRow("forward, key before beyond window") << big << 0 << 140 * d << 16 << 261;
    QTest::newRow("forward, key before within window") << big << 20 << 140 * d << 16 << 281;
    // The mirror case, with target packet 100: key 101 is 259 packets back from cursor 360 and is
    // used, but 239 back from 340, where key 81 is expected.
    QTest::newRow("backward, key after beyond window") << big << 360 << 50 * d << 1 << 101;
    QTest::newRow("backward, key after within window") << big << 340 << 50 * d << 1 << 81;
    // Packet 380 is next to key 381, yet near the end of the file the key before the target, 361,
    // is chosen.
    QTest::newRow("tail guard: never after the target") << big << 0 << 190 * d << 0 << 361;
    // Key 301 is only 201 packets ahead of the cursor, so the window rule alone would give 321.
    QTest::newRow("tail guard: forward") << big << 100 << 160 * d << 16 << 301;
    QTest::newRow("tail guard: past the end") << big << 0 << 900 * d << 0 << 381;
}

void TestQiroReader::seeks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, cursor);
    QFETCH(qint64, target);
    QFETCH(int, flags);
    QFETCH(int, expected);
    Opened file(bytes);
    QCOMPARE(file.ret, 0);
    // Puts the reader where playback would have brought it, without reading the packets before.
    file.q()->cursor = cursor;
    QCOMPARE(av_seek_frame(file.input.format(), 0, target, flags), 0);
    QCOMPARE(file.q()->cursor, expected);
}

// Reaching the end must not be final. The seek lands on the key at packet 1, one read returns it,
// and the five packets 2 to 6 remain.
void TestQiroReader::endOfFileThenResumeAfterSeek()
{
    Opened file(QiroBytes::pattern("akaaaka").file());
    QCOMPARE(int(readAll(file).size()), 7);
    QCOMPARE(readNext(file).ret, int(AVERROR_EOF));
    QCOMPARE(av_seek_frame(file.input.format(), 1, 200000, AVSEEK_FLAG_BACKWARD), 0);
    const Read r = readNext(file);
    QCOMPARE(r.ret, 0);
    QCOMPARE(r.stream, 1);
    QCOMPARE(r.filePos, file.q()->packets[1]->pos);
    QCOMPARE(int(readAll(file).size()), 5);
}

// The last packet has three bytes, and only its flags byte is there at first. Each attempt must
// leave the cursor on packet 2, so that once the data is complete the packet is read from its
// start and not from the middle.
void TestQiroReader::shortReadRetriesSamePacket()
{
    const QByteArray whole = QiroBytes::pattern("aka").file();
    Arriving file(whole.left(whole.size() - 2), false);
    QCOMPARE(file.ret, 0);
    QCOMPARE(file.readToFailure(), AVERROR(EAGAIN));
    QCOMPARE(file.cursor(), 2);
    QCOMPARE(file.readToFailure(), AVERROR(EAGAIN));
    QCOMPARE(file.cursor(), 2);
    file.data = whole; // the rest of the download arrives
    file.complete = true;
    QCOMPARE(file.readToFailure(), int(AVERROR_EOF));
    QCOMPARE(file.cursor(), 3);
}

void TestQiroReader::packetsPastTheEndOfACompleteFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray whole = QiroBytes::pattern("akaka").file();
    QTest::newRow("file cut short") << whole.left(whole.size() - 2);
    QiroBytes longer = QiroBytes::pattern("akaka");
    // Only the index claims 40 bytes; the payload comes from an unchanged pattern and has 3 per
    // packet. 40 still fits a one-byte size field, so the index keeps its length.
    longer.packets[3].size = 40;
    QTest::newRow("index sizes past the end") << longer.header() + longer.index() + QiroBytes::pattern("akaka").payload();
    QiroBytes surplus = QiroBytes::pattern("akaka");
    // The sixth entry is read from the payload, 00 01 02 00 02: an audio entry with a four-byte
    // size of 16908290. Opening succeeds, but only 10 of the 15 payload bytes remain, enough for
    // three packets and not for the fourth.
    surplus.audioCount = 4;
    QTest::newRow("one audio entry more than the file holds") << surplus.file();
}

// Every byte of the file is present: a packet it cannot hold whole is damaged, never awaited.
void TestQiroReader::packetsPastTheEndOfACompleteFile()
{
    QFETCH(QByteArray, bytes);
    Arriving file(bytes, true);
    // Opening reads the index but does not ask whether the payload is all there; that shows when
    // the packet is read.
    QCOMPARE(file.ret, 0);
    QCOMPARE(file.readToFailure(), int(AVERROR_INVALIDDATA));
    // A second try must fail the same way and not step past the damaged packet.
    const int cursor = file.cursor();
    QCOMPARE(file.readToFailure(), int(AVERROR_INVALIDDATA));
    QCOMPARE(file.cursor(), cursor);
}

void TestQiroReader::fixturesAreConsistent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("video");
    QTest::newRow("clip") << "clip.qiro" << true;
    QTest::newRow("low-complexity clip") << "clipL.qiro" << true;
    QTest::newRow("audio only") << "audio.qiro" << false;
}

// The index must describe the file without gaps: each packet starts where the one before ended,
// the last ends with the file, and the counts agree with the header.
void TestQiroReader::fixturesAreConsistent()
{
    QFETCH(QString, name);
    QFETCH(bool, video);
    Opened file(load(name));
    QCOMPARE(file.ret, 0);
    QCOMPARE(file.input.format()->nb_streams, video ? 2u : 1u);
    QCOMPARE(bool(file.q()->has_video), video);
    const std::vector<Read> all = readAll(file);
    QCOMPARE(all.size(), size_t(file.q()->nb_packets));
    size_t counts[2] = {};
    int64_t end = file.q()->packets[0]->pos;
    for (const Read &r : all) {
        counts[r.stream]++;
        QCOMPARE(r.filePos, end);
        // Adds back the flags byte that is missing from the packet's size.
        end += r.size + 1;
    }
    QCOMPARE(end, qint64(file.data.size()));
    QCOMPARE(counts[0], size_t(file.q()->nb_audio));
    QCOMPARE(counts[1], size_t(file.q()->nb_video));
    QCOMPARE(avformat_index_get_entries_count(file.input.format()->streams[0]), int(file.q()->nb_audio));
}

// A cut inside the header or index must fail to open. After that, opening works and reading must
// end in AVERROR_INVALIDDATA, never in a normal end of file, because even the longest cut lacks a
// byte of the last packet.
void TestQiroReader::truncatedFilesNeverCrash()
{
    const QByteArray whole = load("clip.qiro");
    const int indexEnd = int(Opened(whole).q()->packets[0]->pos);
    // Tries every length up to 64 bytes past the index, where each byte can matter, then steps by
    // 97 to keep the run short.
    for (int cut = 0; cut < whole.size(); cut += cut < indexEnd + 64 ? 1 : 97) {
        Opened file(whole.left(cut));
        if (cut < indexEnd) {
            QVERIFY2(file.ret < 0, qPrintable(QString::number(cut)));
            continue;
        }
        QCOMPARE(file.ret, 0);
        Read r = readNext(file);
        while (r.ret >= 0)
            r = readNext(file);
        QCOMPARE(r.ret, int(AVERROR_INVALIDDATA));
    }
}

// The player reads the stream information before it plays: the packets read for it still come
// out, in order, and seeking afterwards works.
void TestQiroReader::streamInformationThenEveryPacket()
{
    Opened file(load("clip.qiro"));
    QCOMPARE(file.ret, 0);
    AVFormatContext *format = file.input.format();
    // libavformat reads packets ahead here and queues them, so the reader's cursor is already
    // beyond what av_read_frame hands out next.
    QCOMPARE(avformat_find_stream_info(format, nullptr), 0);
    QCOMPARE(format->streams[1]->codecpar->width, 160);
    QCOMPARE(format->duration, int64_t(2000000));
    const std::vector<Read> all = readAll(file);
    // The same bytes opened without that step give the expected order.
    Opened plain(file.data);
    const std::vector<Read> expected = readAll(plain);
    QCOMPARE(all.size(), expected.size());
    for (size_t j = 0; j < all.size(); j++) {
        QCOMPARE(all[j].stream, expected[j].stream);
        QCOMPARE(all[j].pts, expected[j].pts);
        QCOMPARE(all[j].size, expected[j].size);
        // filePos is not compared: readNext takes it from the cursor, which had run ahead in one
        // of the two files.
        QCOMPARE(all[j].distance, expected[j].distance);
    }
    // The seek drops what libavformat had queued, so the next packet comes from the reader's new
    // position, a video key frame.
    QCOMPARE(av_seek_frame(format, 1, 1000000, 0), 0);
    const Read r = readNext(file);
    QCOMPARE(r.stream, 1);
    QCOMPARE(r.flags & AV_PKT_FLAG_KEY, AV_PKT_FLAG_KEY);
}

QTEST_GUILESS_MAIN(TestQiroReader)
#include "test_qiro_reader.moc"

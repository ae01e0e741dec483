// Reading the header and the packet index of a ".qiro" file.

#include "qiro/qiro.h"

#include <libavutil/avassert.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
#include <libavutil/samplefmt.h>

// Microseconds per second: both streams count time in microseconds.
#define QIRO_TIME_SCALE 1000000
// Seconds of audio packets that make up the seek window.
#define QIRO_WINDOW_SECONDS 5
// Largest packet an index entry holds (FFmpeg keeps the size in 30 signed bits).
#define QIRO_MAX_PACKET ((1 << 29) - 1)
// Positions are 32-bit: every packet ends at or before this offset.
#define QIRO_POSITION_LIMIT (INT64_C(1) << 32)
// Index flags of a video packet that is a key frame.
#define QIRO_FLAG_KEY 2
// Low nibble values a writer may use: audio, video delta frame, video key frame.
#define QIRO_KIND_LAST 2

// The packet index as read, in file order, before it is split between the streams.
typedef struct QiroTable {
    AVIndexEntry *entries;
    uint32_t count;
    uint32_t allocated;
    uint32_t audio;
    uint32_t video;
} QiroTable;

static int read_extradata(AVIOContext *pb, AVCodecParameters *par)
{
    int size = avio_rb16(pb);
    if (!size)
        return 0;
    par->extradata = av_mallocz(size + AV_INPUT_BUFFER_PADDING_SIZE);
    if (!par->extradata)
        return AVERROR(ENOMEM);
    par->extradata_size = size;
    return avio_read(pb, par->extradata, size) == size ? 0 : AVERROR_INVALIDDATA;
}

static AVStream *new_stream(AVFormatContext *s, enum AVMediaType type, enum AVCodecID id,
                            uint32_t tag, uint32_t count, uint32_t seconds)
{
    AVStream *st = avformat_new_stream(s, NULL);
    if (!st)
        return NULL;
    st->codecpar->codec_type = type;
    st->codecpar->codec_id = id;
    st->codecpar->codec_tag = tag;
    st->time_base = (AVRational){ 1, QIRO_TIME_SCALE };
    st->pts_wrap_bits = 64;
    st->start_time = 0;
    st->duration = (int64_t)seconds * QIRO_TIME_SCALE;
    av_reduce(&st->avg_frame_rate.num, &st->avg_frame_rate.den, count, seconds, INT_MAX);
    st->r_frame_rate = st->avg_frame_rate;
    return st;
}

static int read_audio(AVFormatContext *s, QiroDemuxContext *q, uint32_t seconds)
{
    AVIOContext *pb = s->pb;
    q->nb_audio = avio_rb32(pb);
    AVStream *st = new_stream(s, AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_AAC,
                              MKTAG('m', 'p', '4', 'a'), q->nb_audio, seconds);
    if (!st)
        return AVERROR(ENOMEM);
    int format = avio_rb16(pb);
    int ret = read_extradata(pb, st->codecpar);
    if (ret < 0)
        return ret;
    av_channel_layout_default(&st->codecpar->ch_layout, avio_rb16(pb));
    st->codecpar->sample_rate = avio_rb16(pb);
    st->codecpar->format = format;
    if (!q->nb_audio || format >= AV_SAMPLE_FMT_NB || avio_feof(pb))
        return AVERROR_INVALIDDATA;
    return 0;
}

static int read_video(AVFormatContext *s, QiroDemuxContext *q, uint32_t seconds)
{
    AVIOContext *pb = s->pb;
    q->nb_video = avio_rb32(pb);
    AVStream *st = new_stream(s, AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_H264,
                              MKTAG('a', 'v', 'c', '1'), q->nb_video, seconds);
    if (!st)
        return AVERROR(ENOMEM);
    int format = avio_rb16(pb);
    int ret = read_extradata(pb, st->codecpar);
    if (ret < 0)
        return ret;
    st->codecpar->width = avio_rb16(pb);
    st->codecpar->height = avio_rb16(pb);
    st->codecpar->format = format;
    if (!av_pix_fmt_desc_get(format) || avio_feof(pb))
        return AVERROR_INVALIDDATA;
    return 0;
}

static int table_append(QiroTable *t, const AVIndexEntry *entry)
{
    if (t->count == t->allocated) {
        uint32_t grown = t->allocated ? t->allocated * 2 : 1024;
        AVIndexEntry *entries = av_realloc_array(t->entries, grown, sizeof(*entries));
        if (!entries)
            return AVERROR(ENOMEM);
        t->entries = entries;
        t->allocated = grown;
    }
    t->entries[t->count++] = *entry;
    return 0;
}

// Reads one index entry: the lead byte, then a size field whose width its high nibble gives.
static void read_entry(AVIOContext *pb, int *kind, uint32_t *size)
{
    int lead = avio_r8(pb);
    int width = lead >> 4;
    if (width < 1 || width > 3)
        width = 4;
    *kind = lead & 0x0F;
    *size = 0;
    for (int i = 0; i < width; i++)
        *size = *size << 8 | avio_r8(pb);
}

static int read_index(AVIOContext *pb, QiroDemuxContext *q, QiroTable *t)
{
    int64_t total = (int64_t)q->nb_audio + q->nb_video;
    int64_t audio_time = 0;
    for (int64_t j = 0; j < total; j++) {
        int kind;
        uint32_t size;
        read_entry(pb, &kind, &size);
        if (avio_feof(pb))
            return AVERROR_EXIT;
        int audio = kind == 0;
        if (kind > QIRO_KIND_LAST || size == 0 || size > QIRO_MAX_PACKET || j > INT32_MAX
            || (audio ? t->audio == q->nb_audio : t->video == q->nb_video))
            return AVERROR_INVALIDDATA;
        AVIndexEntry entry = { .timestamp = audio_time, .flags = kind, .size = size,
                               .min_distance = j };
        int ret = table_append(t, &entry);
        if (ret < 0)
            return ret;
        if (audio) {
            t->audio++;
            audio_time += q->packet_duration;
        } else {
            t->video++;
        }
    }
    return 0;
}

static int assign_positions(QiroTable *t, int64_t payload_start)
{
    int64_t pos = payload_start;
    for (uint32_t j = 0; j < t->count; j++) {
        t->entries[j].pos = pos;
        pos += t->entries[j].size;
        if (pos > QIRO_POSITION_LIMIT)
            return AVERROR_INVALIDDATA;
    }
    return 0;
}

// Moves the audio entries into the audio stream's index and the video entries to the front
// of the table, which becomes the reader's video table.
static int split_table(AVFormatContext *s, QiroDemuxContext *q, QiroTable *t)
{
    AVStream *audio = s->streams[0];
    uint32_t video = 0;
    for (uint32_t j = 0; j < t->count; j++) {
        const AVIndexEntry *e = &t->entries[j];
        if (e->flags) {
            t->entries[video++] = *e;
        } else if (av_add_index_entry(audio, e->pos, e->timestamp, e->size, e->min_distance, 0) < 0) {
            return AVERROR(ENOMEM);
        }
    }
    if (avformat_index_get_entries_count(audio) != (int)q->nb_audio)
        return AVERROR_INVALIDDATA;
    q->audio_entries = (AVIndexEntry *)avformat_index_get_entry(audio, 0);
    q->video_entries = t->entries;
    t->entries = NULL;
    return 0;
}

// Each audio entry's minimum distance is its number in file order; the video entries fill
// the remaining places in their own order.
static int build_packets(QiroDemuxContext *q, uint32_t count)
{
    q->packets = av_calloc(count, sizeof(*q->packets));
    if (!q->packets)
        return AVERROR(ENOMEM);
    for (uint32_t a = 0; a < q->nb_audio; a++)
        q->packets[q->audio_entries[a].min_distance] = &q->audio_entries[a];
    uint32_t v = 0;
    for (uint32_t j = 0; j < count; j++) {
        if (!q->packets[j])
            q->packets[j] = &q->video_entries[v++];
    }
    av_assert0(v == q->nb_video);
    q->nb_packets = count;
    return 0;
}

// A video entry's minimum distance becomes the number of video packets that follow it
// before the next key frame.
static void set_video_distances(QiroDemuxContext *q)
{
    if (!q->nb_video)
        return;
    AVIndexEntry *v = q->video_entries;
    v[q->nb_video - 1].min_distance = 0;
    for (uint32_t k = q->nb_video - 1; k > 0; k--)
        v[k - 1].min_distance = qiro_entry_flags(&v[k]) == QIRO_FLAG_KEY ? 0 : v[k].min_distance + 1;
}

static int read_streams(AVFormatContext *s, QiroDemuxContext *q)
{
    AVIOContext *pb = s->pb;
    if (avio_seek(pb, 0, SEEK_SET) < 0)
        return AVERROR(EIO);
    avio_skip(pb, 4);
    q->header_byte = avio_r8(pb);
    q->has_video = avio_r8(pb);
    uint32_t seconds = avio_rb32(pb);
    s->start_time = 0;
    s->duration = (int64_t)seconds * QIRO_TIME_SCALE;
    if (!seconds)
        return AVERROR_INVALIDDATA;
    int ret = read_audio(s, q, seconds);
    if (ret >= 0 && q->has_video)
        ret = read_video(s, q, seconds);
    if (ret < 0)
        return ret;
    q->packet_duration = s->duration / q->nb_audio;
    q->seek_window = (int64_t)(q->nb_audio / seconds) * QIRO_WINDOW_SECONDS;
    return q->packet_duration ? 0 : AVERROR_INVALIDDATA;
}

int qiro_read_header(AVFormatContext *s)
{
    QiroDemuxContext *q = s->priv_data;
    QiroTable table = { 0 };
    q->cursor = 0;
    int ret = read_streams(s, q);
    if (ret >= 0)
        ret = read_index(s->pb, q, &table);
    if (ret >= 0)
        ret = assign_positions(&table, avio_tell(s->pb));
    if (ret >= 0)
        ret = split_table(s, q, &table);
    if (ret >= 0)
        ret = build_packets(q, table.count);
    av_freep(&table.entries);
    if (ret < 0) {
        qiro_read_close(s);
        return ret;
    }
    set_video_distances(q);
    return 0;
}

int qiro_read_close(AVFormatContext *s)
{
    QiroDemuxContext *q = s->priv_data;
    av_freep(&q->packets);
    av_freep(&q->video_entries);
    q->audio_entries = NULL;
    q->nb_packets = 0;
    return 0;
}

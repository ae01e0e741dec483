#include "engine/decoder.h"

#include "engine/fetcher.h"
#include "engine/errorcode.h"
#include "engine/audiooutput.h"
#include "engine/wakeup.h"

#include <QElapsedTimer>
#include <QStorageInfo>

#include <climits>

extern "C" {
#include <libavformat/avformat.h>
}

// FFmpeg's I/O callbacks and the engine's side of progressive fetching (engine thread, except
// DlTimeEmit, which the fetcher also calls after every chunk). The bytes on disk are the
// fetcher's Bytes; reads go through its ReadAt, which holds its file mutex. Waits sleep on the engine's wakeup
// for at most 50 ms at a time, check `stopping` (and, in a read, `seekPending`) after every
// sleep and never hold a lock.

namespace {
const qint64 kReadMargin = 131071;   // bytes ahead of the read position before a read waits
const qint64 kMiB = 1048576;         // bytes in a mebibyte
const int kPollMs = 50;              // longest sleep of a wait before it looks again
const QChar kLeftToRight(0x200E);    // keeps a volume name's direction in the error text
}

qint64 Decoder::Fetched() const
{
    return fetcher->Bytes();
}

void Decoder::PrepareFetch(bool low)
{
    fetcher->Reset(&file);
    size = item.sizes[low ? 1 : 0];
    const qint64 missing = size - file.size();
    if (missing <= 0)
        return;
    const QStorageInfo volume(file.fileName());
    const qint64 left = volume.bytesAvailable() - missing;
    if (volume.isValid() && left < 0)
        throw EX(kErrFileSpace, int(qMin<qint64>(-left / kMiB, INT_MAX)), volume.displayName() + kLeftToRight);
    fetcher->Begin(item.cdn[low ? 1 : 0], item.prefix + item.fileNames[low ? 1 : 0], size);
}

void Decoder::WaitFirstChunk()
{
    if (Fetched() > 0 || size <= 0)
        return;
    while (true) {
        emit Loading(0, fetcher->Status());
        if (fetcher->Ready())
            return;
        if (stopping || fetcher->Failure())
            RaiseFetchFailure();
        wakeup->Sleep(kPollMs);
    }
}

void Decoder::RaiseFetchFailure()
{
    const int code = fetcher->Failure();
    // Every host's file ends short: the item fails as a local file cut short does.
    throw EX(code, code == kErrReadPacket ? AVERROR_INVALIDDATA : file.error());
}

int Decoder::Read(void *opaque, unsigned char *buffer, int size)
{
    auto *self = static_cast<Decoder *>(opaque);
    try {
        return self->ReadFile(buffer, size);
    } catch (const EX &failure) {
        self->ioError = failure;
        return AVERROR_EXIT;
    }
}

int64_t Decoder::Seek(void *opaque, int64_t offset, int whence)
{
    auto *self = static_cast<Decoder *>(opaque);
    if (self->stopping) {
        self->ioError = EX(kErrNone);
        return AVERROR_EXIT;
    }
    if (whence & AVSEEK_SIZE)
        return self->size;
    self->readPos = offset;
    return 0;
}

int Decoder::ReadFile(unsigned char *buffer, int wanted)
{
    if (stopping)
        throw EX(kErrNone);
    // A complete file has nothing left to wait for, however close the read is to its end.
    const qint64 fetched = Fetched();
    if (fetched < size && fetched - readPos <= kReadMargin && WaitForBytes())
        return AVERROR(EAGAIN);
    const qint64 got = fetcher->ReadAt(readPos, reinterpret_cast<char *>(buffer), wanted);
    if (got < 0)
        throw EX(kErrFileRead, file.error());
    readPos += got;
    return got > 0 ? int(got) : AVERROR_EOF;
}

bool Decoder::WaitForBytes()
{
    while (!stopping && audio->Running() && audio->Queued() > 0)
        wakeup->Sleep(kPollMs);
    if (stopping)
        throw EX(kErrNone);
    TakeLiveSettings();
    const qint64 start = Fetched();
    const qint64 need = qMin(size - start, qMax<qint64>(0, readPos - start) + settings.cacheMiB * kMiB);
    QElapsedTimer shown;
    while (!seekPending) {
        const qint64 got = Fetched() - start;
        if (got >= need)
            break;
        if (fetcher->Failure())
            RaiseFetchFailure();
        // Every chunk wakes the wait; the overlay's ring moves at most every 50 ms.
        if (!shown.isValid() || shown.elapsed() >= kPollMs) {
            emit Loading(double(got) / need, fetcher->Status());
            shown.start();
        }
        wakeup->Sleep(kPollMs);
        if (stopping)
            throw EX(kErrNone);
    }
    emit Loading(1, QString());
    return seekPending;
}

int Decoder::DlTimeEmit()
{
    int candidate = -1;
    if (opened) {
        candidate = duration;
        const qint64 bytes = Fetched();
        for (int k = timeIndex; bytes < size && k < audioEntries; ++k) {
            const AVIndexEntry *entry = avformat_index_get_entry(audioStream, k);
            if (entry && entry->pos >= bytes) {
                const AVIndexEntry *before = k > 0 ? avformat_index_get_entry(audioStream, k - 1) : nullptr;
                candidate = before ? int(before->timestamp * audioTimeBase[0] / audioTimeBase[1]) : 0;
                timeIndex = qMax(k - 1, 0);
                break;
            }
        }
    }
    // Both the engine and the fetcher call this; the limit only ever grows, and only the call
    // that raises it reports it.
    int limit = maxTime;
    while (candidate > limit) {
        if (maxTime.compare_exchange_weak(limit, candidate)) {
            emit Downloading(candidate);
            return candidate;
        }
    }
    return maxTime;
}

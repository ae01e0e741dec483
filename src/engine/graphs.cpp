/*
 * Builds the option strings that FFmpeg filters parse and wraps the libavfilter calls that
 * assemble a graph, turning a failure into an EX that carries the caller's code. The steps have an
 * order: Add for each filter, Link between filters already added, then Configure once the links
 * are in place. The contexts Add returns belong to the graph and go when it is freed.
 */
#include "engine/graphs.h"

#include "engine/ex.h"

#include <QLocale>

extern "C" {
#include <libavfilter/avfilter.h>
}

namespace {
const int kCommandDigits = 6; // significant digits of a command value
}

QString Graphs::VideoIn(int width, int height, int pixelFormat, int sarNum, int sarDen,
                        int timeNum, int timeDen)
{
    return QStringLiteral("width=%1:height=%2:pix_fmt=%3:sar=%4/%5:time_base=%6/%7")
        .arg(width)
        .arg(height)
        .arg(pixelFormat)
        .arg(sarNum)
        .arg(sarDen)
        .arg(timeNum)
        .arg(timeDen);
}

QString Graphs::VideoScale(int width, int height, int quality)
{
    // Any quality other than 2 or 3 falls through to bicubic.
    const char *flags = quality == 3 ? "neighbor" : quality == 2 ? "bilinear" : "bicubic";
    return QStringLiteral("w=%1:h=%2:force_original_aspect_ratio=decrease:flags=%3")
        .arg(width)
        .arg(height)
        .arg(QLatin1String(flags));
}

QString Graphs::AudioIn(int sampleRate, const QString &sampleFormat, uint64_t channelMask,
                        int timeNum, int timeDen)
{
    // The mask goes out in base 16 behind a literal 0x, so mask 3 reads "0x3".
    return QStringLiteral("sample_rate=%1:sample_fmt=%2:channel_layout=0x%3:time_base=%4/%5")
        .arg(sampleRate)
        .arg(sampleFormat)
        .arg(channelMask, 0, 16)
        .arg(timeNum)
        .arg(timeDen);
}

QString Graphs::AudioFormat(int sampleRate, const QString &sampleFormat, int channels)
{
    // The trailing "c" makes the number a channel count: 2 gives "2c".
    return QStringLiteral("sample_rates=%1:sample_fmts=%2:channel_layouts=%3c")
        .arg(sampleRate)
        .arg(sampleFormat)
        .arg(channels);
}

QString Graphs::Argument(double value)
{
    // A plain %1 formats in the C locale, so the decimal separator is a point whatever the user's
    // locale.
    return QStringLiteral("%1").arg(value, 0, 'g', QLocale::FloatingPointShortest);
}

QString Graphs::Command(double value)
{
    return QString::number(value, 'g', kCommandDigits);
}

AVFilterContext *Graphs::Add(AVFilterGraph *graph, const char *filter, const char *name,
                             const QString &args, int createCode, int initCode)
{
    const AVFilter *kind = avfilter_get_by_name(filter);
    AVFilterContext *context = kind ? avfilter_graph_alloc_filter(graph, kind, name) : nullptr;
    // An unknown filter name and a failed allocation both end here, without an FFmpeg error
    // number.
    if (!context)
        throw EX(createCode);
    const QByteArray text = args.toUtf8();
    const int result = avfilter_init_str(context, args.isNull() ? nullptr : text.constData());
    if (result < 0)
        throw EX(initCode, result);
    return context;
}

void Graphs::Link(AVFilterContext *from, AVFilterContext *to, int code)
{
    const int result = avfilter_link(from, 0, to, 0);
    if (result < 0)
        throw EX(code, result);
}

void Graphs::Configure(AVFilterGraph *graph, int code)
{
    const int result = avfilter_graph_config(graph, nullptr);
    if (result < 0)
        throw EX(code, result);
}

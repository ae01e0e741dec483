#pragma once

#include <QString>

#include <cstdint>

struct AVFilterContext;
struct AVFilterGraph;

// Building blocks of the engine's filter graphs: the argument strings of the named filters and
// the steps that create, initialise and link them. Every failing step throws EX with its code.
class Graphs
{
public:
    // "vin": decoder size, pixel format, sample aspect ratio and stream time base.
    static QString VideoIn(int width, int height, int pixelFormat, int sarNum, int sarDen,
                           int timeNum, int timeDen);
    // "vscale": the scale box and the scaler chosen by the video quality setting.
    static QString VideoScale(int width, int height, int quality);
    // "ain": decoder sample rate, sample format name, channel mask and stream time base.
    static QString AudioIn(int sampleRate, const QString &sampleFormat, uint64_t channelMask,
                           int timeNum, int timeDen);
    // "aformat": output rate, output sample format name and channel count.
    static QString AudioFormat(int sampleRate, const QString &sampleFormat, int channels);
    // A value for an initial argument: shortest exact 'g' form.
    static QString Argument(double value);
    // A value for a command: 'g' form with 6 significant digits.
    static QString Command(double value);

    // Creates the filter (failure: createCode, number 0) and initialises it with args (failure:
    // initCode, number = FFmpeg's error). A null args initialises without arguments.
    static AVFilterContext *Add(AVFilterGraph *graph, const char *filter, const char *name,
                                const QString &args, int createCode, int initCode);
    static void Link(AVFilterContext *from, AVFilterContext *to, int code);
    static void Configure(AVFilterGraph *graph, int code);
};

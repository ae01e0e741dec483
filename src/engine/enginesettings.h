#pragma once

#include <QString>

// The user's settings that the engine reads, as a snapshot: the session hands one in before the
// first item and again whenever one of them changes. Defaults are those of a fresh install.
struct EngineSettings
{
    // The device name that stands for the system's default output.
    static constexpr const char *kDefaultDevice = "Default Output Device";

    bool gpu = false;      // OpenGL surface: frames stay in the decoder's format, unscaled
    bool low = false;      // play the low-complexity variant when the item has one
    int quality = 1;       // scaler of the painter graph (Graphs::VideoScale)
    int cacheMiB = 2;      // mebibytes a read waits for once it catches up with the fetcher
    int sampleRate = 0;    // output sample rate; 0 keeps the device's
    bool mono = false;     // one output channel
    int amplify = 0;       // extra gain: the volume filter gets (amplify + 1) * volume
    bool skipSilence = false; // quiet stretches play faster (SilenceSkip)
    QString device = QLatin1String(kDefaultDevice); // output device name
    QString sample = QStringLiteral("Auto"); // sample format: "Auto", "Int16", "Int32", "Float", "UInt8"
};

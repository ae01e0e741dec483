/*
 * Chooses the output device and the PCM format asked of it, and names the sample layout.
 * ChooseFormat starts from the device's preferred format and overrides parts of it, so sample type
 * and size may not agree yet. SampleName settles that by correcting the caller's format along with
 * the name it returns, so the format is ready for use only after that call.
 */
#include "engine/audiooutput.h"

#include "engine/enginesettings.h"

namespace {
const char *const kDefaultRealm = "default"; // realm of the system's own output devices
const int kMonoChannels = 1;
}

QAudioDeviceInfo AudioOutput::ChooseDevice(const QString &name)
{
    QAudioDeviceInfo chosen = QAudioDeviceInfo::defaultOutputDevice();
    // Listing the devices asks every audio back end anew (tens of milliseconds): only a named
    // device needs the list.
    if (name.isEmpty() || name == QLatin1String(EngineSettings::kDefaultDevice))
        return chosen;
    const auto devices = QAudioDeviceInfo::availableDevices(QAudio::AudioOutput);
    for (const QAudioDeviceInfo &candidate : devices) {
        // Another realm may list a device under the same name, so the realm is compared too. A
        // name that matches nothing leaves the system default.
        if (candidate.realm() == QLatin1String(kDefaultRealm) && candidate.deviceName() == name)
            chosen = candidate;
    }
    return chosen;
}

QAudioFormat AudioOutput::ChooseFormat(const QAudioDeviceInfo &device, int channels, int rate,
                                  bool mono, const QString &sample)
{
    QAudioFormat chosen = device.preferredFormat();
    chosen.setCodec(QStringLiteral("audio/pcm"));
    chosen.setChannelCount(mono ? kMonoChannels : channels);
    // Rate 0 keeps the device's preferred rate.
    if (rate != 0)
        chosen.setSampleRate(rate);
    if (sample == QLatin1String("Int16")) {
        chosen.setSampleType(QAudioFormat::SignedInt);
        chosen.setSampleSize(16);
    } else if (sample == QLatin1String("Int32")) {
        chosen.setSampleType(QAudioFormat::SignedInt);
        chosen.setSampleSize(32);
    } else if (sample == QLatin1String("Float")) {
        // Only the type is set: a device preferring 16 bits gives Float with size 16 here, and
        // SampleName makes it 32.
        chosen.setSampleType(QAudioFormat::Float);
    } else if (sample == QLatin1String("UInt8")) {
        chosen.setSampleType(QAudioFormat::UnSignedInt);
    }
    return chosen;
}

QString AudioOutput::SampleName(QAudioFormat &format)
{
    switch (format.sampleType()) {
    case QAudioFormat::SignedInt:
        if (format.sampleSize() == 32)
            return QStringLiteral("s32");
        // Any signed size but 32 ends up here, so 24 bits become 16.
        format.setSampleSize(16);
        return QStringLiteral("s16");
    case QAudioFormat::UnSignedInt:
        format.setSampleSize(8);
        return QStringLiteral("u8");
    case QAudioFormat::Float:
        format.setSampleSize(32);
        return QStringLiteral("flt");
    default:
        format.setSampleType(QAudioFormat::SignedInt);
        format.setSampleSize(16);
        return QStringLiteral("s16");
    }
}

// The audio rows of the settings pane.
#include "settings/ssettings.h"

#include "base/configs.h"

#include <QAudioDeviceInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

namespace {
// The first entry of the device list: the system's default output.
const QString kDefaultDevice = QStringLiteral("Default Output Device");
// Realm of the devices listed (the others are aliases of the same outputs).
const QString kRealm = QStringLiteral("default");
const QString kAuto = QStringLiteral("Auto");
}

void SSettings::InitAudio(QFormLayout *form)
{
    Section(form, tr("Audio Settings"));
    QStringList names{kDefaultDevice};
    for (const QAudioDeviceInfo &info : QAudioDeviceInfo::availableDevices(QAudio::AudioOutput))
        if (info.realm() == kRealm)
            names << info.deviceName();
    device = Combo(names, kDefaultDevice);
    device->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    device->adjustSize();
    device->setCurrentText(CONFS->adevice.Get());
    connect(device, &QComboBox::currentTextChanged, this, [](const QString &text) {
        CONFS->adevice = text;
        CONFS->Update(QStringLiteral("adevice"), text);
    });
    form->addRow(tr("Device"), device);

    sample = Combo({kAuto, "Float", "Int16", "Int32", "UInt8"}, CONFS->asample.Get());
    connect(sample, &QComboBox::currentTextChanged, this, [](const QString &text) {
        CONFS->asample = text;
        CONFS->Update(QStringLiteral("asample"), text);
    });
    form->addRow(tr("Sample Type"), sample);

    const int stored = CONFS->arate;
    rate = Combo({kAuto, "48000", "44100", "32000", "24000", "22050", "16000", "12000", "11025", "8000"},
                 stored == 0 ? kAuto : QString::number(stored));
    connect(rate, &QComboBox::currentTextChanged, this, [](const QString &text) {
        const int hertz = text == kAuto ? 0 : text.toInt();
        CONFS->arate = hertz;
        CONFS->Update(QStringLiteral("arate"), hertz);
    });
    form->addRow(tr("Sample Rate"), rate);

    mono = Switch(form, tr("Mono Audio"), CONFS->amono, QStringLiteral("amono"));
    amplify = Switch(form, tr("Amplify Audio"), CONFS->aamp, QStringLiteral("aamp"));
}

// The audio rows of the settings pane.
#include "settings/ssettings.h"

#include "base/configs.h"

#include <QAudioDeviceInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

namespace {
// The stored name of the device list's first entry: the system's default output.
const QString kDefaultDevice = QStringLiteral("Default Output Device");
// Realm of the devices listed (the others are aliases of the same outputs).
const QString kRealm = QStringLiteral("default");
// The stored sample type that lets the output choose.
const QString kAuto = QStringLiteral("Auto");
}

// Each list pairs a shown text with the value to store, so translated entries still store the same
// word. Each box is set by Pick before it is connected, which keeps the stored value untouched
// while the rows are built.
void SSettings::InitAudio(QFormLayout *form)
{
    Section(form, tr("Audio Settings"));
    device = new QComboBox;
    device->addItem(tr("Default Output Device"), kDefaultDevice);
    for (const QAudioDeviceInfo &info : QAudioDeviceInfo::availableDevices(QAudio::AudioOutput))
        if (info.realm() == kRealm)
            device->addItem(info.deviceName(), info.deviceName());
    // A stored device that is not plugged in shows as the default output, while its name stays in
    // the store until another entry is chosen.
    Pick(device, CONFS->adevice);
    // Keeps a long device name from setting the width of the box, and with it that of the pane.
    device->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    device->adjustSize();
    connect(device, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        const QString name = device->currentData().toString();
        // The member changes first, for code that reads the store in memory, then Update records
        // it under its key.
        CONFS->adevice = name;
        CONFS->Update(QStringLiteral("adevice"), name);
    });
    form->addRow(tr("Device"), device);

    sample = new QComboBox;
    sample->addItem(tr("Auto"), kAuto);
    for (const char *type : {"Float", "Int16", "Int32", "UInt8"})
        sample->addItem(QString::fromLatin1(type), QString::fromLatin1(type));
    Pick(sample, CONFS->asample);
    connect(sample, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        const QString type = sample->currentData().toString();
        CONFS->asample = type;
        CONFS->Update(QStringLiteral("asample"), type);
    });
    form->addRow(tr("Sample Type"), sample);

    rate = new QComboBox;
    // The data 0 stands for Auto, the other entries carry their rate in hertz.
    rate->addItem(tr("Auto"), 0);
    for (int hertz : {48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000})
        rate->addItem(QString::number(hertz), hertz);
    // As an int it compares with the entries' int data: 44100 finds index 2, a rate not listed
    // falls back to Auto.
    Pick(rate, int(CONFS->arate));
    connect(rate, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        const int hertz = rate->currentData().toInt();
        CONFS->arate = hertz;
        CONFS->Update(QStringLiteral("arate"), hertz);
    });
    form->addRow(tr("Sample Rate"), rate);

    mono = Switch(form, tr("Mono Audio"), CONFS->amono, QStringLiteral("amono"));
    amplify = Switch(form, tr("Amplify Audio"), CONFS->aamp, QStringLiteral("aamp"));
}

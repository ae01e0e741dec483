#pragma once

#include "base/configs.h"
#include "panes/wpane.h"

#include <functional>

class BButton;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class NightSettings;
class QPushButton;
class QRadioButton;
class QSpinBox;
class WSlider;

// The side panel's "Settings": one form over the configuration store. Every control shows the
// stored value and writes a change straight back through Configs (the download list follows the
// night window from there), the language asks for a restart and the reset restarts the
// application.
// GUI thread only.
class SSettings : public WPane
{
    Q_OBJECT

public:
    // `night` holds the downloads' own settings that the pane shows (the reserve).
    explicit SSettings(NightSettings *night, QWidget *parent = nullptr);

    // Builds the audio rows: section, device, sample type, sample rate, mono and amplify.
    void InitAudio(QFormLayout *form);

    // First hour of the night window as last set here (−1 = off).
    int from = -1;
    NightSettings *const nightSettings;

    BButton *help;
    QComboBox *language;
    QCheckBox *cont;
    QCheckBox *focus;
    QCheckBox *quiet; // also set from the foot bar's toggle
    QComboBox *fromBox;
    QComboBox *tillBox;
    QComboBox *reserveBox; // free space the downloads keep on a disk
    // The next lessons fetched by themselves: on or off, the budget, how many, freeing room.
    QCheckBox *aheadBox;
    QSpinBox *budgetBox;
    QSpinBox *countBox;
    QCheckBox *freeRoomBox;
    QLabel *bufferLabel;
    WSlider *buffer;
    QCheckBox *low;
    QCheckBox *gpu;
    QRadioButton *quality[3];
    QComboBox *device;
    QComboBox *sample;
    QComboBox *rate;
    QCheckBox *mono;
    QCheckBox *amplify;
    QPushButton *reset;

private:
    void InitGeneral(QFormLayout *form);
    static void NameFields(QFormLayout *form);
    void InitNight(QFormLayout *form);
    void InitReserve(QFormLayout *form);
    // The next lessons' rows (ssettings_ahead.cpp), which follow the download list's settings.
    void InitAhead(QFormLayout *form);
    void ShowAhead();
    QSpinBox *Spin(QFormLayout *form, const QString &label, int most, const std::function<void(int)> &store);
    void InitNetwork(QFormLayout *form);
    void InitVideo(QFormLayout *form);
    void Section(QFormLayout *form, const QString &text, bool first = false);
    QCheckBox *Check(QFormLayout *form, const QString &text, bool on, const std::function<void(bool)> &store);
    // A check box over one on/off member of the configuration store, written back and stored
    // under `key` when the user clicks it.
    template <typename Member>
    QCheckBox *Switch(QFormLayout *form, const QString &text, Member &member, const QString &key)
    {
        return Check(form, text, member != 0, [&member, key](bool on) {
            member = on;
            CONFS->Update(key, on ? 1 : 0);
        });
    }
    QComboBox *Combo(const QStringList &items, const QString &current);
    // Chooses the entry whose data is `stored` (the first entry when none is; an invalid value
    // keeps the current one) and gives the box the pane's combo look.
    static void Pick(QComboBox *box, const QVariant &stored);
    void From(int index);
    void Till(const QString &text);
    void Language(const QString &name);
    void AskReset();
};
